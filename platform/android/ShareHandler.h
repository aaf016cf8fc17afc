#pragma once
// A plain-text share started through the Android bridge. On a phone the system offers its
// share targets; the desktop front end implements the handler (clipboard and a short notice),
// headless runs only record the request.
#include <string>

namespace platform {

struct ShareRequest {
    std::string subject;
    std::string text;
    bool operator==(const ShareRequest&) const = default;
};

class ShareHandler {
public:
    virtual ~ShareHandler() = default;
    virtual void share(const ShareRequest& request) = 0;
};

}  // namespace platform
