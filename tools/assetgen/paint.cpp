/*
 * Turns a manifest entry into its picture by looking up the entry's kind in a table of drawing
 * functions and calling the one it finds. The chosen function gets the entry and the same error
 * pointer, so it can report its own parameter errors.
 */
#include "paint.h"

#include <functional>
#include <map>

namespace assetgen {

Drawn Draw(const Entry &e, QString *error)
{
    using Fn = Drawn (*)(const Entry &, QString *);
    // The table is a function-local static, so it is built on the first call and shared by every
    // later call. The keys match the manifest's kind word exactly and case-sensitively.
    static const std::map<QString, Fn> kinds = {
        {QStringLiteral("tile"), DrawTile},
        {QStringLiteral("back"), DrawBack},
        {QStringLiteral("button"), DrawButton},
        {QStringLiteral("icon"), DrawIcon},
        {QStringLiteral("switch"), DrawSwitch},
        {QStringLiteral("tab"), DrawTab},
        {QStringLiteral("mark"), DrawMark},
        {QStringLiteral("plate"), DrawPlate},
        {QStringLiteral("row"), DrawRow},
        {QStringLiteral("pager"), DrawPager},
        {QStringLiteral("bubble"), DrawBubble},
        {QStringLiteral("recharge"), DrawRecharge},
        {QStringLiteral("banner"), DrawBanner},
        {QStringLiteral("placeholder"), DrawPlaceholder},
        {QStringLiteral("head"), DrawHead},
        {QStringLiteral("emoticon"), DrawEmoticon},
        {QStringLiteral("dice"), DrawDice},
        {QStringLiteral("vipicon"), DrawVipIcon},
        {QStringLiteral("vipcard"), DrawVipCard},
        {QStringLiteral("sheet"), DrawSheet},
        {QStringLiteral("item"), DrawItem},
        {QStringLiteral("felt"), DrawFelt},
        {QStringLiteral("tablepart"), DrawTablePart},
        {QStringLiteral("panel"), DrawPanel},
    };
    const auto it = kinds.find(e.kind);
    // An unmatched kind yields a Drawn with no frames, and the error names the kind.
    if (it == kinds.end()) {
        *error = QStringLiteral("unknown kind %1").arg(e.kind);
        return {};
    }
    // A frameless result with error set can also come from the drawing function itself.
    return it->second(e, error);
}

} // namespace assetgen
