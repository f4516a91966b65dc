// The `quilldeck` command line: options, then optionally `report ARGS...`.
#include "launcher/launch_request.h"

#include "common/os/practice_settings.h"

#include <optional>

namespace {

// Turns the argument list into a LaunchRequest in one pass from left to right.
// parseLaunchArguments tries the plain flags itself and hands the options that take a value to
// optionValue, which may move the shared index one further. Help, version, report or the first
// mistake ends the pass at once. badUsage starts from a fresh request, so settings read before a
// mistake are dropped.
LaunchRequest badUsage(std::string message)
{
    LaunchRequest request;
    request.action = LaunchAction::BadUsage;
    request.error = std::move(message);
    return request;
}

// The value of `--name VALUE` or `--name=VALUE` at args[i] (moving i past
// it), or nothing when args[i] is not that option. An empty value is a
// value: the caller refuses it.
std::optional<std::string> optionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, bool& missing)
{
    const std::string& arg = args[i];
    missing = false;
    if (arg == name) {
        // An option at the very end still returns an empty value, not nothing, so the caller's
        // chain stops at this option instead of going on to call it unknown.
        if (i + 1 == args.size()) {
            missing = true;
            return std::string();
        }
        // Moves the caller's index onto the value, and the loop's own step then passes it. The
        // next argument is taken whatever it looks like: `--home --quick` names a directory
        // `--quick`.
        return args[++i];
    }
    // The equals sign is part of the prefix, so `--homes=x` is not taken for `--home`. Only the
    // first one splits: `--text=a=b` gives `a=b`.
    if (arg.starts_with(name + "="))
        return arg.substr(name.size() + 1);
    return std::nullopt;
}

} // namespace

LaunchRequest parseLaunchArguments(const std::vector<std::string>& args)
{
    LaunchRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            request.action = LaunchAction::ShowHelp;
            return request;
        }
        if (arg == "--version" || arg == "-V") {
            request.action = LaunchAction::ShowVersion;
            return request;
        }
        bool missing = false;
        if (arg == "--quick" || arg == "-q") {
            request.quick = true;
        } else if (std::optional<std::string> dir = optionValue(args, i, "--home", missing)) {
            if (dir->empty())
                return badUsage("option '--home' needs a directory");
            request.home = *dir;
        } else if (std::optional<std::string> file = optionValue(args, i, "--text", missing)) {
            if (file->empty())
                return badUsage("option '--text' needs a file");
            request.text = *file;
        } else if (std::optional<std::string> minutes = optionValue(args, i, "--minutes", missing)) {
            std::optional<int> n = parseTestMinutes(*minutes);
            if (!n)
                return badUsage(missing ? "option '--minutes' needs a number of minutes from 1 to 60"
                                        : "option '--minutes' takes a whole number from 1 to 60, not '" + *minutes + "'");
            request.minutes = *n;
        } else if (arg == "report") {
            request.action = LaunchAction::RunReport;
            // Starts one past `report`: `--quick report a b` leaves `a` and `b`.
            request.reportArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            return request;
        } else if (arg.starts_with("-")) {
            return badUsage("unknown option '" + arg + "'");
        } else {
            return badUsage("unknown command '" + arg + "'");
        }
    }
    return request;
}
