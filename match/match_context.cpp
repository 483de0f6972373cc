/*
 * Builds the tournament context around the client and routes the configuration download's
 * completion to Inet1_Finished; folder() falls back to the program folder when none was set.
 */
#include "match/match_context.h"

#include "match/config_download.h"
#include "match/match_config.h"
#include "match/match_records.h"
#include "platform/app_env.h"

namespace quorvane::match {

MatchContext::MatchContext(Client &c, QObject *parent)
    : QObject(parent), client(c), Inet1(std::make_unique<ConfigDownload>())
{
    // The callback captures this, and Inet1 is a member destroyed with the context.
    Inet1->onFinished = [this](DownloadEnd end, const QString &path) {
        Inet1_Finished(*this, end, path);
    };
}

MatchContext::~MatchContext() = default;

QString MatchContext::folder() const
{
    return folder_.isEmpty() ? platform::ProgramFolder() : folder_;
}

} // namespace quorvane::match
