#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Component;

// Thrown instead of carrying on when strict mode is on (tests, --strict), so a fault fails the run.
class StrictModeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A load error the game cannot start without (a required table, a package). It passes through the
// callback guards so that start-up ends with a clear message and a non-zero exit status.
class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where exceptions that escape a component callback, routine or delayed call end up: they are logged with
// the object, the component and the message, and the frame goes on, unless strict mode is on.
class ErrorReporter {
public:
    static void Report(std::string_view objectName, std::string_view componentType, std::string_view where,
                       std::string_view message);
    static void Report(const Component* component, std::string_view where, std::string_view message);

    // Runs fn and reports whatever it throws (a strict-mode error passes through untouched).
    static void Guard(const Component* component, std::string_view where, const std::function<void()>& fn);
    template <typename Fn>
    static void GuardCall(const Component* component, std::string_view where, Fn&& fn) {
        try {
            fn();
        } catch (const StrictModeError&) {
            throw;
        } catch (const FatalError&) {
            throw;
        } catch (const std::exception& e) {
            Report(component, where, e.what());
        } catch (...) {
            Report(component, where, "unknown exception");
        }
    }

    static void SetStrict(bool strict);
    static bool IsStrict();
    static int ErrorCount();
    static void ResetCount();
};

// Readable type name of a polymorphic object, for log lines.
std::string TypeNameOf(const std::type_info& type);

} // namespace engine
