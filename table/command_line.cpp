/*
 * Parses the lobby's "$"-separated command line into a LobbyCommandLine, or names the first failed
 * check as a CommandLineError, which CommandLineErrorText turns into a warning text. The fifteen
 * leading fields are cut one "$" at a time. The site number and base folder are counted back from
 * the end of a separate full split. Number fields must be plain digits within range, and the name,
 * credential and proxy strings must fit their byte fields.
 */
#include "table/command_line.h"

#include "net/login.h"
#include "net/main_tick.h"
#include "net/proxy.h"

#include <QStringList>
#include <limits>
#include <optional>

namespace quorvane::table {

namespace {

constexpr int kPositionalFields = 15;

// Only the space character is stripped; tabs and other whitespace stay part of the text.
QString TrimBlanks(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// A whole number in [low, high]: optional blanks and sign, then digits only.
std::optional<int32_t> WholeNumber(const QString &field, int32_t low, int32_t high)
{
    const QString t = TrimBlanks(field);
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    // A lone sign or an empty field fails. More than 9 digits fails before conversion, so the
    // value always fits in 32 bits (at most 999999999).
    if (i == t.size() || t.size() - i > 9)
        return std::nullopt;
    // Blanks inside a number, decimals such as "3.0" and hex digits all fail. For example, " -42 "
    // trims to "-42", the sign is skipped, and the value is -42.
    for (qsizetype k = i; k < t.size(); ++k)
        if (t.at(k) < QLatin1Char('0') || t.at(k) > QLatin1Char('9'))
            return std::nullopt;
    const int32_t v = t.toInt();
    if (v < low || v > high)
        return std::nullopt;
    return v;
}

std::optional<int16_t> Int16Field(const QString &field)
{
    const auto v = WholeNumber(field, std::numeric_limits<int16_t>::min(),
                               std::numeric_limits<int16_t>::max());
    return v ? std::optional<int16_t>(int16_t(*v)) : std::nullopt;
}

// Ports are read as unsigned 16-bit numbers, so every port a server may listen on can be
// given.
std::optional<uint16_t> PortField(const QString &field)
{
    // 65535 is accepted; 65536 and -1 fail.
    const auto v = WholeNumber(field, 0, 65535);
    return v ? std::optional<uint16_t>(uint16_t(*v)) : std::nullopt;
}

ParsedCommandLine Fail(CommandLineError error)
{
    ParsedCommandLine out;
    out.error = error;
    return out;
}

} // namespace

bool CaptionSwitchSet(const QString &field)
{
    // Any other leading value clears the switch, 2 and 0 included.
    return net::LeadingNumber(field) == 1.0;
}

ParsedCommandLine ParseCommandLine(const QString &raw)
{
    const QString line = TrimBlanks(raw);
    if (line.isEmpty())
        return Fail(CommandLineError::Empty);

    ParsedCommandLine out;
    LobbyCommandLine &c = out.line;
    // The trailing-"$" test runs on the trimmed line, so trailing blanks do not change the mode.
    c.watchMode = !line.endsWith(QLatin1Char('$'));

    // The fifteen positional fields, each up to the next "$".
    QStringList fields;
    QString rest = line;
    // A line with fewer than fifteen "$" is malformed.
    for (int k = 1; k <= kPositionalFields; ++k) {
        const qsizetype end = rest.indexOf(QLatin1Char('$'));
        if (end < 0)
            return Fail(CommandLineError::Malformed);
        fields << rest.left(end);
        rest = rest.mid(end + 1);
    }
    // The site number and base folder: items last - 2 and last - 1 of the whole line split
    // at "$"; they must come after the fifteen fields.
    const QStringList items = line.split(QLatin1Char('$'));
    const qsizetype last = items.size() - 1;
    // The full split needs at least 18 items, so the site number cannot be one of the fifteen
    // fields. For example, fifteen fields then "3$goods$" give 18 items and last = 17. The site
    // number is then items[15] = "3" and the folder is items[16] = "goods".
    if (last - 2 < kPositionalFields)
        return Fail(CommandLineError::Malformed);

    c.playerName = fields.at(0);
    c.credential = fields.at(1);
    c.serverHost = fields.at(2);
    c.roomLabel = fields.at(4);
    c.proxyHost = fields.at(6);
    c.proxyUser = fields.at(8);
    c.proxyPassword = fields.at(9);
    c.captionFlag = CaptionSwitchSet(fields.at(10));
    c.lobbyTitle = fields.at(11);
    c.gameCaption = fields.at(12);
    c.goodsBaseDir = items.at(last - 1);

    const auto serverPort = PortField(fields.at(3));
    const auto proxyType = Int16Field(fields.at(5));
    const auto proxyPort = PortField(fields.at(7));
    const auto propSwitch = Int16Field(fields.at(13));
    const auto propStartArg = Int16Field(fields.at(14));
    const auto siteNo = Int16Field(items.at(last - 2));
    // Every number is read before any of them is rejected, and a single bad one fails the whole
    // line.
    if (!serverPort || !proxyType || !proxyPort || !propSwitch || !propStartArg || !siteNo)
        return Fail(CommandLineError::Malformed);
    c.serverPort = *serverPort;
    c.proxyType = *proxyType;
    c.proxyPort = *proxyPort;
    c.propSwitch = *propSwitch;
    c.propStartArg = *propStartArg;
    c.siteNo = *siteNo;

    // The player is checked before the proxy, so a line bad in both reports BadPlayer.
    if (!net::FitsByteField(c.playerName, net::kLoginNameSize) ||
        !net::FitsByteField(c.credential, net::kLoginCredentialSize))
        return Fail(CommandLineError::BadPlayer);
    if (!net::FitsByteField(c.proxyUser, 255) || !net::FitsByteField(c.proxyPassword, 255))
        return Fail(CommandLineError::BadProxy);
    // Only a SOCKS5 proxy type asks whether the server host can be reached through the proxy.
    if (c.proxyType == 5 && !net::ProxyCanReach(c.serverHost))
        return Fail(CommandLineError::Malformed);
    return out;
}

QString CommandLineErrorText(CommandLineError error)
{
    switch (error) {
    case CommandLineError::None:
        return {};
    case CommandLineError::Empty:
        return QStringLiteral("本游戏需从游戏大厅中启动！");
    case CommandLineError::Malformed:
        return QStringLiteral("启动参数错误，请重新从游戏大厅进入游戏！");
    case CommandLineError::BadPlayer:
        return QStringLiteral("玩家帐号信息错误，请重新从游戏大厅进入游戏！");
    case CommandLineError::BadProxy:
        return QStringLiteral("代理服务器用户名或密码错误，请检查大厅的代理设置！");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

} // namespace quorvane::table
