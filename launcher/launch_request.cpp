// The `quilldeck` command line: options, then optionally `report ARGS...`.
#include "launcher/launch_request.h"

namespace {

LaunchRequest badUsage(std::string message)
{
    LaunchRequest request;
    request.action = LaunchAction::BadUsage;
    request.error = std::move(message);
    return request;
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
        if (arg == "--quick" || arg == "-q") {
            request.quick = true;
        } else if (arg == "--home" || arg.starts_with("--home=")) {
            std::string dir;
            if (arg == "--home") {
                if (i + 1 == args.size())
                    return badUsage("option '--home' needs a directory");
                dir = args[++i];
            } else {
                dir = arg.substr(7);
            }
            if (dir.empty())
                return badUsage("option '--home' needs a directory");
            request.home = dir;
        } else if (arg == "report") {
            request.action = LaunchAction::RunReport;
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
