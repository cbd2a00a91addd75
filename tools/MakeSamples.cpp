// kuvro-make-samples FOLDER: writes the bundled sample TIM files into FOLDER.

#include <cstdio>
#include <string>

#include "FileHelpers.h"
#include "SamplePictures.h"

int main(int argc, char** argv)
{
    // A wrong argument count exits with status 2.
    if (argc != 2) {
        std::fprintf(stderr, "Usage: kuvro-make-samples FOLDER\n");
        return 2;
    }
    int status = 0;
    // A sample that fails to write does not stop the others; status 1 reports that at least one
    // failed.
    for (const SamplePicture& picture : SamplePictures()) {
        const std::vector<uint8_t> bytes = picture.make();
        const std::string path = std::string(argv[1]) + "/" + picture.fileName;
        if (WriteFileBytes(path.c_str(), bytes.data(), static_cast<int32_t>(bytes.size())) != WRITE_OK) {
            std::fprintf(stderr, "kuvro-make-samples: cannot write %s\n", path.c_str());
            status = 1;
            continue;
        }
        // Only written samples are listed, their names padded to 18 columns.
        std::printf("%-18s %s\n", picture.fileName, picture.description);
    }
    return status;
}
