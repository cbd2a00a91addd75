/*
 * Plans one BMP output per input, in input order, and marks outputs that would overwrite an input
 * or that an earlier input already claimed.
 */
#include "ConvertJobs.h"

#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "PathHelpers.h"

namespace {

std::string normalised(const std::string& path)
{
    // Purely lexical: "./a.bmp" and "dir/../a.bmp" both become "a.bmp".
    return std::filesystem::path(path).lexically_normal().string();
}

} // namespace

std::string OutputNameFor(const char* input, const std::string& folder)
{
    // Both helpers need room for the whole input path and its terminator.
    std::string buffer(std::strlen(input) + 1, '\0');
    const char* source = input;
    if (!folder.empty()) {
        ExtractBaseName(buffer.data(), input);
        source = buffer.c_str();
    }
    StripExtension(buffer.data(), source);
    std::string name;
    if (!folder.empty()) {
        name = folder;
        // Adds a slash unless the folder already ends with one.
        if (name.back() != '/')
            name += '/';
    }
    name += buffer.c_str();
    name += ".bmp";
    return name;
}

std::vector<ConvertJob> PlanConvertJobs(const std::vector<const char*>& files, const std::string& folder)
{
    std::vector<ConvertJob> jobs(files.size());
    std::unordered_set<std::string> inputs;
    inputs.reserve(files.size());
    for (const char* file : files)
        inputs.insert(normalised(file));
    std::unordered_map<std::string, size_t> owners;
    owners.reserve(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        ConvertJob& job = jobs[i];
        job.input = files[i];
        job.output = OutputNameFor(files[i], folder);
        const std::string key = normalised(job.output);
        // An output that names an input is never added to owners, so it claims nothing.
        if (inputs.count(key) != 0) {
            job.clash = ConvertJob::AN_INPUT;
            continue;
        }
        // emplace keeps the first index for a key, so later inputs that name the same output are
        // marked and point to it.
        const auto [owner, fresh] = owners.emplace(key, i);
        if (!fresh) {
            job.clash = ConvertJob::SAME_AS_EARLIER;
            job.earlierInput = files[owner->second];
        }
    }
    return jobs;
}
