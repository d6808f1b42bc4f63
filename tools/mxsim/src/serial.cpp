// The serial link on a pseudo-terminal master.
#include "link_io.h"
#include "mxsim/transport.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace mxsim {

namespace {

// Pairs a termios speed code with its rate, because on Linux the codes are not the rates
// themselves.
struct SpeedEntry {
    speed_t code;
    int bps;
};
const SpeedEntry kSpeeds[] = {
    {B50, 50},         {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},         {B200, 200},
    {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},     {B2400, 2400},       {B4800, 4800},
    {B9600, 9600},     {B19200, 19200},   {B38400, 38400},   {B57600, 57600},   {B115200, 115200},   {B230400, 230400},
    {B460800, 460800}, {B500000, 500000}, {B576000, 576000}, {B921600, 921600}, {B1000000, 1000000},
};

int SpeedBps(speed_t code)
{
    for (const SpeedEntry& s : kSpeeds)
        if (s.code == code)
            return s.bps;
    return -1;
}

}  // namespace

// Fails, with *out unchanged, when fd is not a terminal; LineMatches relies on that to skip its
// check. A speed outside the table reads as -1 and is no failure.
bool LineSettings::Read(int fd, LineSettings* out)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    LineSettings l;
    l.speed = SpeedBps(cfgetospeed(&t));
    switch (t.c_cflag & CSIZE) {
        case CS5:
            l.dataBits = 5;
            break;
        case CS6:
            l.dataBits = 6;
            break;
        case CS7:
            l.dataBits = 7;
            break;
        default:
            l.dataBits = 8;
            break;
    }
    l.parity = (t.c_cflag & PARENB) ? ((t.c_cflag & PARODD) ? 'O' : 'E') : 'N';
    l.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    l.rtsCts = (t.c_cflag & CRTSCTS) != 0;
    *out = l;
    return true;
}

// Speed, then data bits, parity and stop bits in the usual short form, such as "38400 8N1".
std::string LineSettings::Text() const
{
    return std::to_string(speed) + " " + std::to_string(dataBits) + parity + std::to_string(stopBits);
}

std::unique_ptr<SerialServer> SerialServer::OpenPty(Simulator& sim)
{
    int master = -1, slave = -1;
    char name[256] = {0};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        throw Error(std::string("openpty failed: ") + std::strerror(errno));
    // Raw at 38400 until the other side sets its own mode: no echo, no CR/LF
    // translation that would change the bytes on the wire.
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    tcsetattr(slave, TCSANOW, &t);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    std::unique_ptr<SerialServer> s(new SerialServer(sim, master, true, name));
    // Keeping a slave descriptor open keeps the master readable while no
    // client has the line open (else the master reports a hang-up).
    s->slaveKeep_ = slave;
    return s;
}

// The descriptor stays the caller's: Stop and a closing command leave it open.
std::unique_ptr<SerialServer> SerialServer::ServeFd(Simulator& sim, int masterFd)
{
    return std::unique_ptr<SerialServer>(new SerialServer(sim, masterFd, false, std::string()));
}

SerialServer::SerialServer(Simulator& sim, int fd, bool ownFd, std::string slavePath)
    : sim_(sim), fd_(fd), ownFd_(ownFd), slavePath_(std::move(slavePath)), linkId_(sim.NextLinkId())
{
    if (pipe2(stopPipe_, O_CLOEXEC) != 0)
        throw Error("pipe failed");
    // Never block on a full line: Stop must always get through.
    const int fl = fcntl(fd_, F_GETFL);
    if (fl >= 0)
        fcntl(fd_, F_SETFL, fl | O_NONBLOCK);
    // Must be set before the sink and the thread exist, as both test it; a thread that found it
    // false would end at once.
    running_ = true;
    sinkId_ = sim_.AddSink([this](const std::string& bytes) {
        if (!running_)
            return false;
        // Shares the mutex with Emit, so that unprompted bytes cannot land in the middle of an
        // answer.
        std::lock_guard<std::mutex> lock(writeMutex_);
        const bool ok = WriteAll(bytes);
        sim_.Record(TranscriptEntry::Direction::Out, LinkKind::Serial, linkId_, bytes, bytes, "unprompted");
        return ok;
    });
    thread_ = std::thread(&SerialServer::Run, this);
}

SerialServer::~SerialServer()
{
    Stop();
    if (stopPipe_[0] >= 0)
        close(stopPipe_[0]);
    if (stopPipe_[1] >= 0)
        close(stopPipe_[1]);
}

// The order matters: first no more unprompted output, then the thread is woken and joined, and
// only then are the descriptors it uses closed. Ids and descriptors are reset on the way, so the
// second call from the destructor finds nothing left to do.
void SerialServer::Stop()
{
    if (sinkId_ != 0) {
        sim_.RemoveSink(sinkId_);
        sinkId_ = 0;
    }
    if (thread_.joinable()) {
        // The byte is never read back, so the pipe stays readable and each later wait on it ends
        // at once too.
        const char c = 'q';
        (void)!write(stopPipe_[1], &c, 1);
        thread_.join();
    }
    running_ = false;
    if (slaveKeep_ >= 0) {
        close(slaveKeep_);
        slaveKeep_ = -1;
    }
    if (ownFd_ && fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

bool SerialServer::CurrentLine(LineSettings* out) const { return LineSettings::Read(fd_, out); }

// Compares the client's line with the instrument's speed and, if the instrument asks for it, the
// stop bits; data bits and parity play no part. *why is written only on a mismatch.
bool SerialServer::LineMatches(std::string* why) const
{
    LineSettings now;
    if (!LineSettings::Read(fd_, &now))
        return true;  // not a terminal: nothing to compare
    LineSettings want;
    const bool checkStop = sim_.Update([&](Instrument& in) {
        want = in.line;
        return in.checkStopBits;
    });
    if (now.speed != want.speed || (checkStop && now.stopBits != want.stopBits)) {
        *why = "line at " + std::to_string(now.speed) + " bit/s, " + std::to_string(now.stopBits) +
               " stop bits; instrument at " + want.Text() + ": not answered";
        return false;
    }
    return true;
}

bool SerialServer::WriteAll(const std::string& bytes) { return detail::WriteAll(fd_, bytes, stopPipe_[0]); }

// Sends the pieces of one answer with their pauses, holding the write mutex to the end, chatter
// included. False means that a stop or a write error cut the answer short.
bool SerialServer::Emit(const Emission& e)
{
    std::lock_guard<std::mutex> lock(writeMutex_);
    std::string sent;
    bool ok = true;
    sim_.Log().BeginSend();
    for (const Emission::Piece& p : e.pieces) {
        if (p.pauseMs > 0 && detail::WaitStop(stopPipe_[0], p.pauseMs)) {
            // Leaves the loop rather than the method, so that the pieces already sent are still
            // recorded and EndSend follows BeginSend.
            ok = false;
            break;
        }
        if (!WriteAll(p.bytes)) {
            ok = false;
            break;
        }
        sent += p.bytes;
    }
    if (!sent.empty() || !e.text.empty())
        sim_.Record(TranscriptEntry::Direction::Out, LinkKind::Serial, linkId_, sent, e.text);
    sim_.Log().EndSend();
    if (ok && e.chatter) {
        std::size_t n = 0;
        std::string chunk(64, 'x');
        while (n < e.chatterLimit && !sim_.ChatterStopped()) {
            // The last chunk is cut to the limit: 150 bytes go out as 64, 64 and 22, with 2 ms
            // after each. This filler is not put in the transcript.
            const std::size_t k = std::min(chunk.size(), e.chatterLimit - n);
            if (!WriteAll(chunk.substr(0, k)))
                break;
            n += k;
            if (detail::WaitStop(stopPipe_[0], 2))
                break;
        }
    }
    return ok;
}

// Closing or hanging up a PTY drops what the other side has not read yet:
// let it take the bytes sent first (bounded). The kernel moves written bytes
// to the other side a little later, so look only after a short while.
void SerialServer::WaitDrained()
{
    int slave = slaveKeep_;
    // Without a kept slave descriptor, as with ServeFd, the slave is opened by name for the time
    // of the wait.
    if (slave < 0) {
        char pts[128] = {0};
        if (ptsname_r(fd_, pts, sizeof pts) != 0)
            return;
        slave = open(pts, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (slave < 0)
            return;
    }
    // At most 200 looks 5 ms apart, about one second, so a client that never reads cannot hold up
    // the close. An empty queue counts only from the fifth look on, after some 25 ms.
    for (int i = 0; i < 200; ++i) {
        if (detail::WaitStop(stopPipe_[0], 5))
            break;
        int pendingBytes = 0;
        // The raw call: umockdev's preload library answers ioctls on its nodes.
        if (syscall(SYS_ioctl, slave, FIONREAD, &pendingBytes) != 0 || (pendingBytes == 0 && i >= 4))
            break;
    }
    if (slave != slaveKeep_)
        close(slave);
}

// The reader thread: collects bytes up to a carriage return, checks the line, has the simulator
// handle the command and emits the answer before it looks at the next byte. It ends on a stop, on
// a read or poll error it cannot wait out, or when a command unplugs or closes the link.
void SerialServer::Run()
{
    // Both live outside the loop, so a command split over two reads is joined. pending lacks the
    // carriage return, while pendingWire keeps it for the transcript.
    std::string pending;
    std::string pendingWire;
    char buf[4096];
    while (running_) {
        pollfd p[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        const int r = poll(p, 2, 200);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (p[1].revents)
            break;
        if (r == 0)
            continue;
        if (!(p[0].revents & POLLIN)) {
            // No client on the slave side (hang-up): wait for one to open it.
            if (p[0].revents & POLLNVAL)
                break;
            // poll returns at once for as long as the hang-up lasts, so without this pause the
            // loop would spin.
            if (detail::WaitStop(stopPipe_[0], 20))
                break;
            continue;
        }
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            if (errno == EIO) {  // slave closed meanwhile
                if (detail::WaitStop(stopPipe_[0], 20))
                    break;
                continue;
            }
            break;
        }
        if (n == 0) {
            if (detail::WaitStop(stopPipe_[0], 20))
                break;
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buf[i];
            pendingWire += c;
            if (c != '\r') {
                pending += c;
                continue;
            }
            std::string why;
            const bool answer = LineMatches(&why);
            const std::string command = pending;
            // Recorded before it is handled, so the command precedes its answer in the transcript;
            // a command dropped for a wrong line is recorded too, with the reason.
            sim_.Record(TranscriptEntry::Direction::In, LinkKind::Serial, linkId_, pendingWire, pending, why);
            pending.clear();
            pendingWire.clear();
            if (!answer)
                continue;
            const Emission e = sim_.Handle(command, LinkKind::Serial, linkId_);
            Emit(e);
            // Must come before either way of ending the link, or the client could lose the end of
            // the answer.
            if (e.unplugAfter || e.closeAfter)
                WaitDrained();
            if (e.unplugAfter) {
                // The device goes away: stop reading here and let the USB side act.
                running_ = false;
                sim_.RequestUnplug();
                // Commands still waiting in buf are dropped, as the device is gone.
                return;
            }
            if (e.closeAfter) {
                // A serial link "closes" by hanging up our end.
                running_ = false;
                if (ownFd_ && fd_ >= 0) {
                    // The kept slave descriptor goes along with the master. Both are set to -1 so
                    // that Stop does not close them a second time.
                    if (slaveKeep_ >= 0) {
                        close(slaveKeep_);
                        slaveKeep_ = -1;
                    }
                    close(fd_);
                    fd_ = -1;
                }
                return;
            }
        }
    }
    running_ = false;
}

}  // namespace mxsim
