/*
 * Lays out the main menu and answers its buttons. init places everything as fractions of the
 * visible size and reads the sound and vibration settings to pick the first icons; the two switch
 * handlers later change setting and icon together. Starting a mode locks the menu before the new
 * scene is built. Forms go through the base scene's stack, which the back key consults to choose
 * between asking about exit, closing a form and doing nothing.
 */
#include "shell/HomeScene.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantAction.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/NineSliceSprite.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Director.h"
#include "forms/RateFlowForms.h"
#include "shell/ExitForm.h"
#include "shell/JniUtils.h"
#include "shell/MenuBackground.h"
#include "shell/ModeScenes.h"
#include "shell/SimpleButton.h"
#include "shell/SoundEffect.h"
#include "shell/UserData.h"
#include "shell/WaitingForm.h"

namespace velmora {

namespace {

constexpr const char* kPlayFrame = "common_btn_play.png";
constexpr const char* kSmallFrame = "common_btn_purple1.png";
constexpr const char* kGlowFrame = "home_btn_glow.png";
constexpr const char* kRateIcon = "common_icon_rate.png";
constexpr const char* kRankIcon = "common_icon_rank.png";
constexpr engine::Vec2 kSmallIconPos{49, 56};

constexpr engine::Rect kGlowCentre{0.4f, 0.4f, 0.1f, 0.1f};
constexpr engine::Vec2 kGlowClipPos{225, 72};
constexpr engine::Size kGlowStripSize{378, 78};
constexpr engine::Vec2 kGlowStripPos{-2, 2};
constexpr engine::Size kGlowSize{100, 136};
constexpr float kGlowRotation = 20;

// Returns a plain pointer that stays valid as long as the button holds the icon as its child, or
// null when the picture can't be created.
engine::Sprite* addIcon(engine::Node& button, const char* frame, engine::Vec2 position) {
    engine::RefPtr<engine::Sprite> icon = engine::Sprite::createWithSpriteFrameName(frame);
    if (!icon) {
        return nullptr;
    }
    icon->setPosition(position);
    button.addChild(icon);
    return icon.get();
}

void showFrame(engine::Sprite* icon, const char* frame) {
    // The icon is null if its button or picture could not be made; the setting still switches,
    // just without a picture to update.
    if (icon) {
        icon->setSpriteFrame(std::string_view(frame));
    }
}

} // namespace

engine::RefPtr<HomeScene> HomeScene::create() {
    return engine::createInitialised<HomeScene>();
}

bool HomeScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    addMenuBackground(*this, visible);
    addMenuLogo(*this, visible);
    for (const PlayButton& play : kPlayButtons) {
        addPlayButton(play, visible);
    }
    const UserData& userData = *UserData::getInstance();
    // The pointers are kept so that the switch handlers can swap the picture in place.
    soundIcon_ = addSmallButton(kSoundX, userData.isSoundOn() ? kSoundOnIcon : kSoundOffIcon,
                                &HomeScene::onBtnSnd, false, visible);
    shakeIcon_ = addSmallButton(kShakeX, userData.isVibrateOn() ? kShakeOnIcon : kShakeOffIcon,
                                &HomeScene::onBtnShake, true, visible);
    addSmallButton(kRateX, kRateIcon, &HomeScene::onBtnRate, true, visible);
    addSmallButton(kRankX, kRankIcon, &HomeScene::onBtnRank, true, visible);
    return true;
}

void HomeScene::addPlayButton(const PlayButton& play, engine::Size visible) {
    const int mode = play.mode;
    // The mode number is captured by value, so a tap carries it to onBtnPlay without looking at
    // the table again.
    engine::RefPtr<SimpleButton> button = SimpleButton::createWithSpriteFrameName(
        kPlayFrame, [this, mode](engine::Node* sender) { onBtnPlay(sender, mode); });
    if (!button) {
        return;
    }
    // On a visible height of 1280 the three buttons stand at about 704, 563 and 422.
    button->setPosition(0.5f * visible.width, play.height * visible.height);
    addIcon(*button, play.caption, play.captionPos);
    addGlow(button.get(), play.glowDelay, kGlowPeriod);
    addChild(button);
}

engine::Sprite* HomeScene::addSmallButton(float x, const char* icon,
                                          void (HomeScene::*handler)(engine::Node*), bool clicks,
                                          engine::Size visible) {
    engine::RefPtr<SimpleButton> button = SimpleButton::createWithSpriteFrameName(
        kSmallFrame, [this, handler](engine::Node* sender) { (this->*handler)(sender); });
    if (!button) {
        return nullptr;
    }
    if (!clicks) {
        button->setSndEffect("");
    }
    // On a 720 wide screen the four buttons stand at x 180, 300, 420 and 540, evenly spaced around
    // the centre at 360.
    button->setPosition(0.5f * visible.width + x, kSmallButtonHeight * visible.height);
    addChild(button);
    return addIcon(*button, icon, kSmallIconPos);
}

// A streak that crosses the button every period, seen only inside the button's glass strip.
void HomeScene::addGlow(SimpleButton* button, float delay, float period) {
    if (!button) {
        return;
    }
    engine::RefPtr<engine::NineSliceSprite> strip =
        engine::NineSliceSprite::createWithSpriteFrameName(kMaskFrame, kGlowCentre);
    engine::RefPtr<engine::NineSliceSprite> glow =
        engine::NineSliceSprite::createWithSpriteFrameName(kGlowFrame, kGlowCentre);
    // Without both pictures the button simply has no glow and still works.
    if (!strip || !glow) {
        return;
    }
    strip->setPreferredSize(kGlowStripSize);
    strip->setPosition(kGlowStripPos);
    // The strip is the stencil, not something drawn: the streak shows only where it overlaps the
    // strip.
    engine::RefPtr<engine::ClippingNode> clip = engine::ClippingNode::create(strip);
    clip->setAlphaThreshold(0);
    clip->setInverted(false);
    clip->setPosition(kGlowClipPos);

    glow->setPreferredSize(kGlowSize);
    glow->setRotation(kGlowRotation);
    // A plain pointer, because a counted one held by an endless action on this same sprite would
    // keep the sprite alive.
    engine::NineSliceSprite* streak = glow.get();
    // With a delay of 1.0 and a period of 5.0, the streak jumps to -250, waits 1.0, sweeps to 250
    // in 0.5 and waits 4.0, so one round takes 5.5 seconds. The two waits add up to the period
    // whatever the delay, so the three buttons keep the same rhythm and their streaks stay 0.1
    // seconds apart from top to bottom. The delay must not exceed the period, or the last wait
    // turns negative.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([streak] { streak->setPosition(-kGlowTravel, 0); }),
        engine::DelayTime::create(delay), engine::MoveTo::create(kGlowSweepSeconds, {kGlowTravel, 0}),
        engine::DelayTime::create(period - delay))));
    clip->addChild(glow);
    button->addChild(clip);
}

void HomeScene::onBtnPlay(engine::Node*, int mode) {
    // Before anything else, so that a second tap or the back key starts nothing.
    disableScene();
    engine::RefPtr<BaseScene> scene = createModeScene(mode);
    if (!scene) {
        // The menu stays on screen when no scene could be made, so it has to be unlocked again. On
        // success the lock stays on through the fade.
        enableScene();
        return;
    }
    engine::Director::getInstance().replaceSceneWithFade(scene, kPlayFadeSeconds);
}

void HomeScene::onBtnSnd(engine::Node*) {
    UserData& userData = *UserData::getInstance();
    // The old value is read before the switch, and both the new icon and the click are chosen from
    // it.
    const bool wasOn = userData.isSoundOn();
    userData.setSoundOn(!wasOn);
    showFrame(soundIcon_, wasOn ? kSoundOffIcon : kSoundOnIcon);
    // The button has no click of its own: the one click is heard only when sound comes on.
    if (!wasOn) {
        playSoundEffect(SimpleButton::kDefaultSound);
    }
}

void HomeScene::onBtnShake(engine::Node*) {
    UserData& userData = *UserData::getInstance();
    const bool wasOn = userData.isVibrateOn();
    userData.setVibrateOn(!wasOn);
    showFrame(shakeIcon_, wasOn ? kShakeOffIcon : kShakeOnIcon);
}

void HomeScene::onBtnRate(engine::Node*) {
    // The second and third steps of the rating flow come back through handleMessage.
    openRateForm(*this, false);
}

bool HomeScene::handleMessage(const Telegram& telegram) {
    // The base goes first, so a form closed by this message is off the stack before the rating
    // flow can open another one.
    BaseScene::handleMessage(telegram);
    openNextRateFlowForm(*this, telegram);
    return true;
}

void HomeScene::onBtnRank(engine::Node*) {
    // The temporary reference lasts until the call ends, and by then the stack and the scene hold
    // their own. A form that failed to create arrives as null and is ignored.
    openForm(WaitingForm::create(kLeaderboardWaitSeconds, WAIT_NONE).get(), FORM_OPEN_NONE,
             kDefaultMaskOpacity);
    // Called with the waiting form already up, so its mask covers the menu buttons while the host
    // responds.
    JniUtils::showLeaderboard();
}

void HomeScene::onKeyReleased(engine::KeyCode key) {
    BaseScene::onKeyReleased(key);
    if (key != engine::KeyCode::Back) {
        return;
    }
    // The first press opens the exit form and the next one closes it, so pressing back repeatedly
    // never leaves the game by itself.
    if (!getLastForm()) {
        openForm(ExitForm::create().get(), FORM_OPEN_SCALE, kDefaultMaskOpacity);
    } else if (getLastFormID() != FORM_WAITING) {
        closeCurForm();
    }
}

} // namespace velmora
