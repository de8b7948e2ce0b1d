// Skin engines for the loader's tests, each built as a library of its own: ENGINE names
// which. An engine that runs marks it in the environment as it is loaded, before any of
// its entries is called, so a test sees whether a refused engine's code ran.

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#ifdef _WIN32
#define ENGINE_EXPORT __declspec(dllexport)
#else
#define ENGINE_EXPORT __attribute__((visibility("default")))
#endif

namespace {

// Runs as the library is loaded.
const bool g_marked = [] {
#ifdef _WIN32
    return _putenv("ZEMBRAC_TEST_ENGINE_RAN=1") == 0;
#else
    return setenv("ZEMBRAC_TEST_ENGINE_RAN", "1", 1) == 0;
#endif
}();

} // namespace

// NOLINTBEGIN(readability-identifier-naming): the entry's name is the engine's interface.
extern "C" {
#if ENGINE == 1
// Gives back what it was handed, as a number: the lengths of both texts.
ENGINE_EXPORT int SkinH_AttachEx(const char* skinPath, const char* extra)
{
    return g_marked ? static_cast<int>(std::strlen(skinPath) * 100 + std::strlen(extra)) : -1;
}
#elif ENGINE == 2
ENGINE_EXPORT int SkinH_AttachEx[64] = {1};
#elif ENGINE == 3
ENGINE_EXPORT int SkinH_Attach(const char*)
{
    return 1;
}
#elif ENGINE == 4
ENGINE_EXPORT int SkinH_AttachEx(const char*, const char*)
{
    throw std::runtime_error("the engine fails");
}
#endif
}
// NOLINTEND(readability-identifier-naming)
