#pragma once
// While one of these lives, messages show as real boxes again, even inside
// a ScriptedMessages: for a test that types into a box as the user does.
// The scripted messages take over again when it ends.

namespace plat {

class ScriptedMessages;

class RealMessageBoxes {
public:
    RealMessageBoxes();
    ~RealMessageBoxes();
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

private:
    ScriptedMessages* saved_;
};

} // namespace plat
