#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace quorvane::platform {

// What GetBaoInfo fills in: the treasure-chest layout.
struct BaoInfo
{
    std::array<std::array<int32_t, 2>, 15> chestPos{}; // left, top of each chest picture
    std::array<int32_t, 2> centre{};
    std::array<std::array<int32_t, 2>, 4> seatPoint{};
    std::array<int32_t, 2> promptAnchor{}; // centre x and top of the prompt label
    std::array<int16_t, 2> showTiming{};   // step interval in ms, step count
    QImage chestPicture;
    std::array<int32_t, 2> chestSize{};
    QImage prizePicture;
    std::array<int32_t, 2> prizeSize{};
};

// The maker's prop plug-in: prop animations and treasure chests, an outside component the
// client creates by its program id and calls late-bound. On Linux it is a shared library
// in plugin/tools loaded with Qt's plug-in loader (prop_plugin_loader.h); tests use the
// recording fake. Every member is called
// only while the client's plug-in state is above 0, except Initdll and GetBaoInfo (the
// loader) and SetUserinfo and rec_state of the table user list.
class PropPlugin
{
public:
    virtual ~PropPlugin() = default;

    // mode is "DLL", variant "newdwp"; scaleMode 1 when the vertical factor is 1, else 2.
    virtual bool Initdll(QString &userName, QString &credential, const QString &mode,
                         int32_t mainWindow, const QString &variant, int16_t &scaleMode,
                         int16_t &startArg) = 0;
    // True: treasure chests are on.
    virtual bool GetBaoInfo(BaoInfo &info) = 0;
    // A received record the client does not handle itself (or a prop record), 272 bytes.
    virtual void Rec_MSG(std::span<uint8_t> record) = 0;
    // How many items wait for GetSendBuff.
    virtual int32_t CheckSendBuff() = 0;
    // Fills in one waiting item: kind 0 a prop line (text), 1 a prop label (text, geometry
    // a and style b), 2 a record to send (272 bytes), 3 a seat to whisper to, 4 a key code,
    // 5 a seat whose player card to show (3 to 5: the number in text).
    virtual void GetSendBuff(QImage &picture, QString &text, QByteArray &record, int16_t &kind,
                             std::vector<int32_t> &a, std::vector<int32_t> &b) = 0;
    // 1 when the finished hand's score information is ready and filled in.
    virtual int16_t GetScoreInfo(QStringList &names, std::vector<double> &values,
                                 QStringList &texts) = 0;
    virtual void InitShowEnd() = 0;
    virtual void InitShowNext(bool newHand) = 0;
    virtual void ShowGif(int16_t which, bool on) = 0;
    virtual void rec_state(int16_t code, bool on, int32_t extra = 0) = 0;
    // False when the plug-in refuses the user.
    virtual bool SetUserinfo(QString &username, QString &name, uint8_t &seat, int16_t &rel,
                             bool member, uint8_t &sex, QString &bracketTitle, QString &face) = 0;
    virtual void ClearUser(int16_t seat) = 0;
    virtual void SetKeyDown(int16_t keyCode) = 0;
    virtual void setbankstate(int16_t state) = 0;
    virtual void FixBuffPos() = 0;
    virtual bool ShowDwVideo(int16_t index, bool show, int16_t extra) = 0;
    virtual void UpdataMyProp(bool flag) = 0;
    // flag 1 when the program closes, 0 otherwise.
    virtual void InitExit(int16_t &flag) = 0;
};

// The plug-in as it is on this platform: absent. It refuses to initialise (so the state
// stays 0), reports nothing waiting and ignores every call.
class NullPropPlugin : public PropPlugin
{
public:
    bool Initdll(QString &, QString &, const QString &, int32_t, const QString &, int16_t &,
                 int16_t &) override
    {
        return false;
    }
    bool GetBaoInfo(BaoInfo &) override { return false; }
    void Rec_MSG(std::span<uint8_t>) override {}
    int32_t CheckSendBuff() override { return 0; }
    void GetSendBuff(QImage &, QString &, QByteArray &, int16_t &, std::vector<int32_t> &,
                     std::vector<int32_t> &) override
    {
    }
    int16_t GetScoreInfo(QStringList &, std::vector<double> &, QStringList &) override { return 0; }
    void InitShowEnd() override {}
    void InitShowNext(bool) override {}
    void ShowGif(int16_t, bool) override {}
    void rec_state(int16_t, bool, int32_t) override {}
    bool SetUserinfo(QString &, QString &, uint8_t &, int16_t &, bool, uint8_t &, QString &,
                     QString &) override
    {
        return false;
    }
    void ClearUser(int16_t) override {}
    void SetKeyDown(int16_t) override {}
    void setbankstate(int16_t) override {}
    void FixBuffPos() override {}
    bool ShowDwVideo(int16_t, bool, int16_t) override { return false; }
    void UpdataMyProp(bool) override {}
    void InitExit(int16_t &) override {}
};

// A plug-in for tests: records every call as one line ("rec_state 3 0") and answers as the
// test set it up.
class FakePropPlugin : public PropPlugin
{
public:
    // One item for GetSendBuff.
    struct SendItem
    {
        int16_t kind = 0;
        QString text;
        QByteArray record;
        std::vector<int32_t> a;
        std::vector<int32_t> b;
        QImage picture;
    };

    bool Initdll(QString &userName, QString &credential, const QString &mode, int32_t mainWindow,
                 const QString &variant, int16_t &scaleMode, int16_t &startArg) override;
    bool GetBaoInfo(BaoInfo &info) override;
    void Rec_MSG(std::span<uint8_t> record) override;
    int32_t CheckSendBuff() override;
    void GetSendBuff(QImage &picture, QString &text, QByteArray &record, int16_t &kind,
                     std::vector<int32_t> &a, std::vector<int32_t> &b) override;
    int16_t GetScoreInfo(QStringList &names, std::vector<double> &values,
                         QStringList &texts) override;
    void InitShowEnd() override;
    void InitShowNext(bool newHand) override;
    void ShowGif(int16_t which, bool on) override;
    void rec_state(int16_t code, bool on, int32_t extra = 0) override;
    bool SetUserinfo(QString &username, QString &name, uint8_t &seat, int16_t &rel, bool member,
                     uint8_t &sex, QString &bracketTitle, QString &face) override;
    void ClearUser(int16_t seat) override;
    void SetKeyDown(int16_t keyCode) override;
    void setbankstate(int16_t state) override;
    void FixBuffPos() override;
    bool ShowDwVideo(int16_t index, bool show, int16_t extra) override;
    void UpdataMyProp(bool flag) override;
    void InitExit(int16_t &flag) override;

    // Every call in order, one line each; the credential is never recorded.
    std::vector<QString> calls;
    // The records given to Rec_MSG.
    std::vector<QByteArray> received;
    // Calls whose line starts with name.
    int count(const QString &name) const;

    // Answers.
    bool initdllResult = true;
    bool baoInfoResult = false;
    bool setUserinfoResult = true;
    bool showDwVideoResult = false;
    std::deque<SendItem> sendItems; // CheckSendBuff reports their number
    int16_t scoreInfoResult = 1;
    QStringList scoreNames;
    std::vector<double> scoreValues;
    QStringList scoreTexts;
    // Runs after each call has been recorded (for instance to unload the plug-in).
    std::function<void(const QString &call)> onCall;

private:
    void record(const QString &call);
};

// Creates the plug-in by its program id: loaded from the plug-in folder (null when it is
// missing or not a plug-in for that id), unless a test installed a factory.
using PropPluginFactory = std::function<std::unique_ptr<PropPlugin>(const QString &progId)>;
std::unique_ptr<PropPlugin> createPropPlugin(const QString &progId);

class ScopedPropPluginFactory
{
public:
    explicit ScopedPropPluginFactory(PropPluginFactory factory);
    ~ScopedPropPluginFactory();
    ScopedPropPluginFactory(const ScopedPropPluginFactory &) = delete;
    ScopedPropPluginFactory &operator=(const ScopedPropPluginFactory &) = delete;

private:
    PropPluginFactory previous_;
};

} // namespace quorvane::platform
