// The kernel release as three numbers; a number that could not be read is -1.
#pragma once

struct osxKernelVersion {
    short major = -1;
    short minor = -1;
    short patch = -1;
};
