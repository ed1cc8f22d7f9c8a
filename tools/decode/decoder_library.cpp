/*
 * Finds the decoder library's file and loads it. A non-empty RIDOD_DECODER_LIBRARY names the file;
 * otherwise the relative path is resolved from the running executable's folder. After dlopen
 * succeeds, each entry point the tool calls is looked up in turn. The first one missing sets
 * error() and makes load return false.
 */
#include "decoder_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace ridoddecode {

// Casts the raw dlsym address to the member's pointer type. On a miss it leaves the member null
// and names the symbol.
template <typename F>
bool DecoderLibrary::find(F& function, const char* name)
{
    function = reinterpret_cast<F>(dlsym(handle_, name));
    if (function == nullptr) error_ = path_ + " has no entry point " + name;
    return function != nullptr;
}

bool DecoderLibrary::load()
{
    const char* named = std::getenv(kPathVariable);
    if (named != nullptr && *named != 0) {
        path_ = named;
    } else {
        std::error_code ec;
        // If the link cannot be read, exe stays empty and the relative path is taken from the
        // working folder.
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        path_ = (exe.parent_path() / kRelativePath).lexically_normal().string();
    }
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        error_ = "cannot load the decoder library " + path_ + (why != nullptr ? std::string(": ") + why : "");
        return false;
    }
    // The && chain stops at the first missing name, so error() names that one and the pointers
    // after it stay null.
    return find(createBackgroundThread, "CreateRidodBackgroundThread") && find(decode, "DoRidodDecode") &&
           find(readText, "ReadRidodDecodeText") && find(inputVolume, "GetRidodInputVolume") &&
           find(goodPackets, "GetRidodGoodPackets") && find(badPackets, "GetRidodBadPackets") &&
           find(lostPackets, "GetNumberOfLostPackets") && find(quit, "QuitRidodStuff");
}

}  // namespace ridoddecode
