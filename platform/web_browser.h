#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

namespace quorvane::platform {

// The page's name for messages: the last part of its path, or its host for a site's front
// page. Never the query or the user part, which may carry the player's credential.
QString PageName(const QUrl &url);

// The commands that may open `url`, in the order they are tried: each entry of $BROWSER
// (separated by colons; "%s" stands for the address, which is added at the end otherwise),
// then xdg-open and x-www-browser. Only programs found on the path.
QList<QStringList> BrowserCommands(const QUrl &url);

// Opens an http or https page in the user's web browser, as the shell's open action does,
// and returns at once. The address may carry the player's credential, so it goes nowhere but
// the launcher's command line: the launchers run in a session of their own with their output
// dropped (they print the address when they fail), and a launcher that fails at once hands
// the page to the next. When none can open it, one line on standard error names the page.
// Other schemes open nothing.
void OpenInBrowser(const QUrl &url);

} // namespace quorvane::platform
