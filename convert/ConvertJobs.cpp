#include "ConvertJobs.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "FileIdentity.h"
#include "PathHelpers.h"
#include "TimCheck.h"

namespace fs = std::filesystem;

namespace {

// Links followed at most, as the system does.
constexpr int kMaxLinks = 40;

std::string identityText(const FileIdentity& id)
{
    return std::to_string(id.device) + ":" + std::to_string(id.number);
}

// Where the links at path end; path itself when it is no link.
std::string endOfLinks(std::string path)
{
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            break;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            break;
        path = target.is_absolute() ? target.string() : (fs::path(path).parent_path() / target).string();
    }
    return path;
}

// What path leads to, as a text equal for every spelling of it: the file
// that is there, or else the folder and the name a new file would get.
// Links are followed, as the writer follows them.
std::string placeOf(const std::string& path)
{
    FileIdentity id;
    if (IdentifyFile(path.c_str(), id))
        return "file " + identityText(id);
    const std::string target = endOfLinks(path);
    size_t cut = target.size();
    while (cut > 0 && !IsPathSeparator(target[cut - 1]))
        --cut;
    std::string folder = target.substr(0, cut);
    if (folder.empty())
        folder = ".";
    if (IdentifyFile(folder.c_str(), id))
        return "name " + identityText(id) + " " + target.substr(cut);
    // No such folder: nothing can be written there, the spelling will do.
    return "path " + fs::path(target).lexically_normal().string();
}

} // namespace

std::string OutputBaseFor(const char* input, const std::string& folder, const std::string& suffix)
{
    // Both helpers need room for the whole input path and its terminator.
    std::string buffer(std::strlen(input) + 1, '\0');
    const char* source = input;
    if (!folder.empty()) {
        ExtractBaseName(buffer.data(), input);
        source = buffer.c_str();
    }
    StripExtension(buffer.data(), source);
    buffer.resize(std::strlen(buffer.c_str()));
    std::string name;
    if (!folder.empty()) {
        name = folder;
        if (!IsPathSeparator(name.back()))
            name += '/';
    }
    name += buffer;
    name += suffix;
    return name;
}

std::string PaletteSuffix(int32_t n)
{
    return "_p" + std::to_string(n);
}

std::vector<ConvertJob> PlanConvertJobs(const std::vector<ConvertSource>& sources, const std::string& folder,
                                        const char* extension, bool allPalettes)
{
    std::vector<ConvertJob> jobs(sources.size());
    std::unordered_set<std::string> inputs;
    inputs.reserve(sources.size());
    for (const ConvertSource& source : sources)
        inputs.insert(placeOf(source.input));
    std::unordered_map<std::string, size_t> owners;
    owners.reserve(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        ConvertJob& job = jobs[i];
        const ConvertSource& source = sources[i];
        job.input = source.input;
        job.label = source.input;
        job.container = source.container;
        job.found = source.found;
        std::string suffix;
        if (source.container) {
            char offset[32];
            std::snprintf(offset, sizeof offset, "@%08llx", static_cast<unsigned long long>(source.found.offset));
            suffix = offset;
            job.label += offset;
        }
        job.base = OutputBaseFor(source.input, folder, suffix);
        job.extension = extension;
        const bool suffixed = allPalettes && (!source.container || source.found.kind != TIM_KIND_16BIT);
        job.output = job.base + (suffixed ? PaletteSuffix(0) : "") + extension;
        const std::string place = placeOf(job.output);
        if (inputs.count(place) != 0) {
            job.clash = ConvertJob::AN_INPUT;
            continue;
        }
        const auto [owner, fresh] = owners.emplace(place, i);
        if (!fresh) {
            job.clash = ConvertJob::SAME_AS_EARLIER;
            job.earlierInput = sources[owner->second].input;
        }
    }
    return jobs;
}
