/*
 * Checks how prop plug-ins are created and what the fake one records. With no library in the
 * program folder, creation gives null. A scoped factory replaces creation only inside its scope.
 * FakePropPlugin hands out queued send items in order and logs each call as a line of text.
 */
#include "platform/app_env.h"
#include "platform/prop_plugin.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvane::platform {
namespace {

TEST(PropPlugin, WithoutItsLibraryThereIsNoPlugin)
{
    // An empty temporary folder serves as the program folder, so no plug-in library can be found.
    QTemporaryDir empty;
    ScopedProgramFolder folder(empty.path());
    EXPECT_EQ(createPropPlugin(QStringLiteral("Tolvern.Mervask")), nullptr);
}

TEST(PropPlugin, TestsCanInstallTheirOwnPlugin)
{
    FakePropPlugin *made = nullptr;
    {
        ScopedPropPluginFactory factory([&](const QString &) {
            auto p = std::make_unique<FakePropPlugin>();
            made = p.get();
            return p;
        });
        auto p = createPropPlugin(QStringLiteral("x"));
        EXPECT_EQ(p.get(), made);
    }
    // Once the factory's scope ends, creation no longer goes through it, so the result is not a
    // fake.
    EXPECT_EQ(dynamic_cast<FakePropPlugin *>(createPropPlugin(QStringLiteral("x")).get()), nullptr);
}

TEST(PropPlugin, TheFakeRecordsCallsAndHandsOutItsItemsInOrder)
{
    FakePropPlugin p;
    FakePropPlugin::SendItem a, b;
    a.kind = 0;
    a.text = QStringLiteral("first");
    b.kind = 2;
    b.record = QByteArray(272, 1);
    p.sendItems = {a, b};
    // Reports the number of queued items.
    EXPECT_EQ(p.CheckSendBuff(), 2);
    QImage pic;
    QString text;
    QByteArray rec;
    int16_t kind = -1;
    std::vector<int32_t> ga, gb;
    p.GetSendBuff(pic, text, rec, kind, ga, gb);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(text, QStringLiteral("first"));
    p.GetSendBuff(pic, text, rec, kind, ga, gb);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(rec.size(), 272);
    // Logged as "rec_state 3 0", with the bool printed as 0.
    p.rec_state(3, false);

    QString user = QStringLiteral("alice"), credential = QStringLiteral("hunter2");
    int16_t scale = 2, arg = 5;
    // The logged line keeps the user, path, name, scale and argument, and leaves out the
    // credential and the 0.
    p.Initdll(user, credential, QStringLiteral("DLL"), 0, QStringLiteral("newdwp"), scale, arg);
    EXPECT_EQ(p.calls.back(), QStringLiteral("Initdll alice DLL newdwp 2 5"));
    for (const QString &c : p.calls)
        EXPECT_FALSE(c.contains(QStringLiteral("hunter2")));
    EXPECT_EQ(p.count(QStringLiteral("GetSendBuff")), 2);
    EXPECT_EQ(p.count(QStringLiteral("rec_state 3 0")), 1);
}

} // namespace
} // namespace quorvane::platform
