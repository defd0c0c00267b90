#pragma once
#include <functional>
#include <string>

#include "platform/DesktopPlatformSide.h"

// The browser's side: the desktop's stand-ins for ads, sharing through the browser's share sheet
// where it has one (else the text is copied and the menu says so), the phone's vibration, and the
// settings page's
// progress file handed over as a download (export) and asked for as an upload (import).
class WebPlatformSide : public DesktopPlatformSide {
public:
    using DesktopPlatformSide::DesktopPlatformSide;

    // Installs it as the platform side (with the desktop's automation hooks); the clipboard is
    // the page's.
    static void InstallWeb(Notifier notify);

    void share(const std::string& text) override;
    // navigator.vibrate, where the browser offers it (phones; not Safari).
    bool canVibrate() override;
    void vibrate(int milliseconds) override;
    bool offerFile(const std::string& path) override;
    bool pickFile(const std::string& path, std::function<void()> picked) override;
};
