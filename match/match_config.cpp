/*
 * Handles the tournament configuration announcement (command 80) and the download that follows it.
 * OnMatchConfig reads the digest, the file address and four table values from the record, and
 * derives a plain file name. When the cached file's MD5 matches, it parses that file; otherwise it
 * asks Inet1 to fetch the file into tmp.xml. Inet1_Finished then checks the temporary file's
 * digest, renames it over the cached file, checks it again and parses it. The shared MatchState
 * flags MatchOn, MatchDownloading, MatchUIReady and MatchCfgLoaded record how far this got, and
 * every exit of the download handler calls ctx.changed() so the panels redraw.
 */
#include "match/match_config.h"

#include "core/md5.h"
#include "match/config_download.h"
#include "match/match_commands.h"
#include "match/match_context.h"
#include "match/match_records.h"
#include "match/match_time.h"
#include "match/match_views.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>

namespace quorvane::match {

namespace {

// The body always lands under this fixed name first, so a body that fails its digest never
// overwrites the cached configuration; GetMatchFileName refuses a server name equal to it.
const QString kTmpName = QStringLiteral("tmp.xml");

// The off step of command 80: tournaments off and their buttons gone.
void ConfigOff(MatchContext &ctx)
{
    ctx.state().MatchOn = false;
    for (Ctl *c : {&ctx.ui.ImgShowMatch, &ctx.ui.ImgShowSort, &ctx.ui.ImgOpenMatchBtn})
        c->visible = c->enabled = false;
}

// Clears the three progress flags together but leaves MatchCfgLoaded as it was; the download
// handler uses it on every path that gives up.
void AllOff(MatchState &m)
{
    m.MatchOn = false;
    m.MatchDownloading = false;
    m.MatchUIReady = false;
}

QString FilePath(MatchContext &ctx, const QString &name)
{
    return ctx.folder() + u'/' + name;
}

// The panel controls are initialised before the file is read, so they exist even when reading
// fails; the result is GetAllMatch's alone.
bool ParseConfig(MatchContext &ctx)
{
    initMatchUI(ctx);
    return GetAllMatch(ctx.state(), ctx.folder(), ctx.hooks.FindGoods);
}

} // namespace

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                        (u >= '0' && u <= '9') || u == '_' || u == '-' || u == '.';
        if (!ok)
            return false;
    }
    // The character test lets dots through, so this catches names such as "a..b"; a name such as
    // "../x" has already failed on '/'.
    return !name.contains(QLatin1String(".."));
}

bool GetMatchFileName(MatchState &m)
{
    if (m.MatchFileURL.isEmpty() || m.Md5_Server.isEmpty()) {
        m.MatchOn = false;
        m.MatchFileName.clear();
        m.MatchUIReady = false;
        return false;
    }
    // Example: "a/b/cfg.xml " gives "cfg.xml"; an address ending in '/' gives an empty name, which
    // IsPlainFileName refuses.
    m.MatchFileName = m.MatchFileURL.split(u'/').last().trimmed();
    // The name comes from the server: a plain name only, so the file always lies directly
    // in our folder (and is never our own temporary file).
    if (!IsPlainFileName(m.MatchFileName) || m.MatchFileName == kTmpName) {
        m.MatchFileName.clear();
        m.MatchUIReady = false;
        return false;
    }
    return true;
}

bool checkMd5(MatchContext &ctx)
{
    MatchState &m = ctx.state();
    if (m.Md5_Server.isEmpty() || m.MatchFileName.isEmpty()) {
        m.MatchUIReady = false;
        return false;
    }
    const QString path = FilePath(ctx, m.MatchFileName);
    if (!QFileInfo(path).isFile()) {
        m.MatchUIReady = false;
        return false;
    }
    // An empty result from Md5OfFile counts as a failure, and the comparison ignores case, so the
    // server may send the digest in either case.
    const QString digest = Md5OfFile(path);
    return !digest.isEmpty() && digest.compare(m.Md5_Server, Qt::CaseInsensitive) == 0;
}

void OnMatchConfig(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    m.MyListReceived = false;
    m.CurMatchNum = 0;

    // The address runs from byte 48 to its zero byte; the four values follow it.
    size_t i = 48;
    // A byte of 0x80 or more starts a two-byte GBK character, so i skips both bytes, the same way
    // DecodeMatchText does; example: bytes 'a', 0xB0, 0xA1, 0 from byte 48 leave i at 51, on the
    // zero.
    while (i <= 255 && msg.b[i] != 0)
        i += msg.b[i] >= 0x80 ? 2 : 1;
    m.MatchFileURL.clear();
    m.MatchFileURL = DecodeMatchText(msg, 48, 255);
    // The four values are read only when the address ended on a zero byte and bytes up to i+7 lie
    // inside the record; otherwise session, direction, VIP and roombase keep their earlier values.
    // A direction of 0 becomes 2, and a base of 0 becomes 200.
    if (i + 7 < kGameMsgSize && msg.b[i] == 0) {
        m.session = msg.b[i + 1];
        m.direction = msg.b[i + 2] == 0 ? 2 : msg.b[i + 2];
        m.VIP = msg.b[i + 3];
        const uint32_t base = msg.le32(i + 4);
        m.roombase = base == 0 ? 200.0 : double(base);
    }
    m.MatchFileURL = m.MatchFileURL.trimmed();
    if (m.MatchFileURL.isEmpty()) {
        ConfigOff(ctx);
        return;
    }
    // The digest occupies bytes 16 to 47, just before the address.
    m.Md5_Server = DecodeMatchText(msg, 16, 47).trimmed();
    if (m.Md5_Server.isEmpty()) {
        ConfigOff(ctx);
        return;
    }
    if (!GetMatchFileName(m))
        return;
    if (checkMd5(ctx)) {
        if (ParseConfig(ctx)) {
            m.MatchOn = true;
            m.MatchCfgLoaded = true;
        } else {
            m.MatchOn = false;
            m.MatchUIReady = false;
        }
        return;
    }
    if (!ctx.Inet1)
        return;
    // A new announcement replaces a transfer still running.
    if (ctx.Inet1->Execute(QUrl(m.MatchFileURL), FilePath(ctx, kTmpName))) {
        m.MatchDownloading = true;
    } else {
        m.MatchDownloading = false;
        m.MatchUIReady = false;
    }
}

void Inet1_Finished(MatchContext &ctx, DownloadEnd end, const QString &tmpPath)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    // NotFound turns tournaments off entirely, while the other failures below only clear the ready
    // and downloading flags and leave MatchOn as it was.
    if (end == DownloadEnd::NotFound) {
        AllOff(m);
        ctx.changed();
        return;
    }
    if (end != DownloadEnd::Ok) {
        // A failed, refused, too large or timed-out transfer: the old file stays.
        m.MatchUIReady = false;
        m.MatchDownloading = false;
        ctx.changed();
        return;
    }
    // When ExitingFlag is set, or the name was cleared after the announcement, the new body is
    // thrown away.
    if (ctx.client.net.ExitingFlag || m.MatchFileName.isEmpty()) {
        QFile::remove(tmpPath);
        AllOff(m);
        ctx.changed();
        return;
    }
    // Checked before it replaces the old file, which stays when the body is not the
    // announced one.
    const QString digest = Md5OfFile(tmpPath);
    if (digest.isEmpty() || digest.compare(m.Md5_Server, Qt::CaseInsensitive) != 0) {
        QFile::remove(tmpPath);
        AllOff(m);
        ctx.changed();
        return;
    }
    const QString target = FilePath(ctx, m.MatchFileName);
    // The rename replaces the cached file. checkMd5 then reads the file again at its final path
    // before ParseConfig runs, and a failure at any step removes tmpPath and turns everything off.
    if (std::rename(QFile::encodeName(tmpPath).constData(),
                    QFile::encodeName(target).constData()) != 0 ||
        !checkMd5(ctx) || !ParseConfig(ctx)) {
        QFile::remove(tmpPath);
        AllOff(m);
        ctx.changed();
        return;
    }
    m.MatchOn = true;
    m.MatchCfgLoaded = true;
    m.MatchDownloading = false;
    // The panels are built only once the player's own list has also been received; until then,
    // only the loaded flags are set.
    if (m.MatchCfgLoaded && m.MyListReceived) {
        BuildMyMatchList(m);
        int page = 1;
        if (!InitCurMatchShow(ctx, page)) {
            AllOff(m);
            ctx.changed();
            return;
        }
        m.MatchUIReady = true;
        ui.ImgShowMatch.visible = ui.ImgShowMatch.enabled = true;
        ui.ImgOpenMatchBtn.tag = QStringLiteral("0");
        ui.ImgOpenMatchBtn.visible = ui.ImgOpenMatchBtn.enabled = true;
        ui.ImgOpenMatchBtn.picture = 1564;
        const int n = Used(m.CurMatchNum, m.CurMatch.size());
        for (int i = 1; i <= n; ++i) {
            const CurMatchInfo &r = m.CurMatch[size_t(i)];
            // Each started entry whose CMstate and CPstate are both 1 shows the ranking button;
            // when several qualify, the last one's CId stays in ListSort.tag.
            if (!r.StratTime.isEmpty() && r.CMstate == 1 && r.CPstate == 1) {
                ui.ImgShowSort.visible = ui.ImgShowSort.enabled = true;
                ui.ListSort.tag = QString::number(r.CId);
            }
        }
        ShowSortResult(ctx, LeadingInt16(ui.LblMathStart[0].tag));
    }
    ctx.changed();
}

} // namespace quorvane::match
