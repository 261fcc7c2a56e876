// Runs the fuzz target over every corpus file and over deterministic mutations of each (bytes
// flipped, cut, repeated), for builds without libFuzzer. With QUILLMOOR_FUZZ_LAST set to a file
// name, each input is written there before it runs, so a crash leaves the input behind.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Feeds the fuzz target each corpus file as it is and then a number of altered copies, all in one
// process. The target's return value is ignored, so a failure shows as the process dying, not as
// an exit code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [MUTATIONS_PER_FILE]\n", argv[0]);
        return 2;
    }
    const int mutations = argc > 2 ? std::atoi(argv[2]) : 200;
    uint64_t state = 0x9e3779b97f4a7c15ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const char* keepLast = std::getenv("QUILLMOOR_FUZZ_LAST");
    auto run = [keepLast](const std::vector<uint8_t>& input) {
        if (keepLast) std::ofstream(keepLast, std::ios::binary).write(reinterpret_cast<const char*>(input.data()),
                                                                     static_cast<std::streamsize>(input.size()));
        LLVMFuzzerTestOneInput(input.data(), input.size());
    };
    size_t runs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        run(seed);
        ++runs;
        for (int m = 0; m < mutations; ++m) {
            std::vector<uint8_t> input = seed;
            const int edits = 1 + static_cast<int>(next() % 4);
            for (int e = 0; e < edits && !input.empty(); ++e) {
                const size_t at = next() % input.size();
                switch (next() % 4) {
                case 0: input[at] = static_cast<uint8_t>(next()); break;
                case 1: input.erase(input.begin() + static_cast<long>(at)); break;
                case 2: input.insert(input.begin() + static_cast<long>(at), input[next() % input.size()]); break;
                case 3: input.resize(at); break;
                }
            }
            run(input);
            ++runs;
        }
    }
    std::printf("%zu inputs ran clean\n", runs);
    return 0;
}
