#pragma once
// The share button: hands Android a plain-text message (a subject and the game's store link)
// so the player can send it with any installed app that takes shared text.
#include <string>

#include "platform/engine/Component.h"

namespace game {

class SocialMedia_Sharing : public platform::Component {
public:
    std::string AppstoreLink;  // the whole message text
    std::string name;          // its subject

    void ShareOnAllAppsInstalled();
};

}  // namespace game
