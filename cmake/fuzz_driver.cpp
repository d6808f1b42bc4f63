// Stand-in for libFuzzer's main where the compiler has none: feeds the target
// a fixed sequence of pseudo-random inputs (short ones, long ones, and
// mutations of earlier ones), so that a run is repeatable.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    std::mt19937_64 rng(0x4D2E6E31u);
    std::vector<std::vector<uint8_t>> pool;
    // Bytes that matter to line and frame parsers are drawn more often.
    const uint8_t special[] = {0x00, 0x01, 0x0D, 0x0A, ',', ' ', ';', '[', ']',
                               '_',  'O',  'K',  'E',  'R', '0', '9', 0xFF};
    for (long i = 0; i < runs; ++i) {
        std::vector<uint8_t> in;
        if (!pool.empty() && (rng() % 2)) {
            in = pool[rng() % pool.size()];
            const int edits = 1 + static_cast<int>(rng() % 8);
            for (int e = 0; e < edits; ++e) {
                const auto op = rng() % 3;
                if (op == 0 || in.empty())
                    in.insert(in.begin() + (in.empty() ? 0 : rng() % in.size()), special[rng() % sizeof special]);
                else if (op == 1)
                    in[rng() % in.size()] = static_cast<uint8_t>(rng());
                else
                    in.erase(in.begin() + rng() % in.size());
            }
        } else {
            const size_t len = (rng() % 16 == 0) ? rng() % 70000 : rng() % 300;
            in.resize(len);
            for (auto& b : in)
                b = (rng() % 3 == 0) ? special[rng() % sizeof special] : static_cast<uint8_t>(rng());
        }
        LLVMFuzzerTestOneInput(in.data(), in.size());
        if (pool.size() < 256)
            pool.push_back(in);
        else
            pool[rng() % pool.size()] = in;
    }
    std::printf("fuzz: %ld inputs, no fault\n", runs);
    return 0;
}
