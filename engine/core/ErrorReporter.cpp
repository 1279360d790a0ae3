/*
 * Counts and logs errors raised in component callbacks, naming the callback, component type and
 * object. The component overload works out the names and passes them to the text overload, which
 * does the reporting. The count and the strict flag are shared by the whole program.
 */
#include "engine/core/ErrorReporter.h"

#include <cxxabi.h>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
bool g_strict = false;
int g_errorCount = 0;
} // namespace

std::string TypeNameOf(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence std::free as deleter. If it fails, the
    // raw type name is used.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void ErrorReporter::Report(std::string_view objectName, std::string_view componentType,
                           std::string_view where, std::string_view message) {
    ++g_errorCount;
    std::string line =
        fmt::format("exception in {} of {} on object '{}': {}", where, componentType, objectName, message);
    Log::Error("{}", line);
    // The throw comes last, so the error is counted and logged in strict mode too.
    if (g_strict) {
        throw StrictModeError(line);
    }
}

void ErrorReporter::Report(const Component* component, std::string_view where, std::string_view message) {
    if (component == nullptr) {
        Report("(none)", "(none)", where, message);
        return;
    }
    const GameObject* owner = component->GetGameObjectOrNull();
    // Dereferencing makes typeid give the actual derived class, not Component.
    Report(owner != nullptr ? owner->Name() : std::string("(detached)"), TypeNameOf(typeid(*component)),
           where, message);
}

void ErrorReporter::Guard(const Component* component, std::string_view where,
                          const std::function<void()>& fn) {
    GuardCall(component, where, fn);
}

void ErrorReporter::SetStrict(bool strict) {
    g_strict = strict;
}
bool ErrorReporter::IsStrict() {
    return g_strict;
}
int ErrorReporter::ErrorCount() {
    return g_errorCount;
}
void ErrorReporter::ResetCount() {
    g_errorCount = 0;
}

} // namespace engine
