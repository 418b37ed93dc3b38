/*
 * Opens, stacks and closes modal forms over a scene, and turns bus messages into those calls. The
 * form list, the form mask and visibility change together: the newest form shows, the ones beneath
 * it stay hidden, and the mask goes when the list empties. A second mask acts as the lock, and its
 * visibility is the only record of whether the scene is enabled. init has to succeed before forms
 * are opened, because both masks and the key listener are created there.
 */
#include "shell/BaseScene.h"

#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr float kOpenTime = 0.3f;
constexpr float kOpenStartScale = 0.85f;
constexpr float kDropStartHeight = 1.5f;

engine::Vec2 visibleCentre() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    return {visible.width / 2, visible.height / 2};
}

} // namespace

engine::RefPtr<BaseScene> BaseScene::create() {
    return engine::createInitialised<BaseScene>();
}

BaseScene::BaseScene() {
    // Attaching happens before init has built the masks, so a message can arrive while they are
    // still null; handleMessage guards against that.
    MessageDispatcher::getInstance()->attach(this);
}

BaseScene::~BaseScene() {
    MessageDispatcher::getInstance()->detach(this);
}

bool BaseScene::init() {
    if (!Scene::init()) {
        return false;
    }
    formMask_ = createMask(kDefaultMaskOpacity);
    formMask_->setVisible(false);
    addChild(formMask_, kFormMaskZOrder);

    // Fully transparent: the lock blocks input without dimming the picture, and its higher z-order
    // puts it over the forms too.
    lockMask_ = createMask(0);
    lockMask_->setVisible(false);
    addChild(lockMask_, kLockMaskZOrder);

    keyListener_ = engine::KeyListener::create();
    // The lambdas forward to virtual methods, so a subclass reacts to keys by overriding them and
    // needs no listener of its own.
    keyListener_->onKeyPressed = [this](engine::KeyCode key) { onKeyPressed(key); };
    keyListener_->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    engine::Director::getInstance().getEventDispatcher().addListener(keyListener_, this);
    return true;
}

engine::RefPtr<MaskLayer> BaseScene::createMask(std::uint8_t opacity) const {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    engine::RefPtr<MaskLayer> mask = MaskLayer::create(kMaskFrame, visible, opacity);
    // If the mask picture can't be had, a blank mask of the same size and opacity takes its place,
    // so callers use the result without a null check.
    if (!mask) {
        mask = MaskLayer::createBlank(visible, opacity);
    }
    mask->setPosition(visibleCentre());
    return mask;
}

void BaseScene::openForm(BaseForm* form, FormOpenEffect effect, std::uint8_t maskOpacity) {
    if (!form || form->getParent()) {
        return;
    }
    // One mask serves the whole stack, so the form opened last sets its opacity.
    formMask_->setVisible(true);
    formMask_->setOpacity(maskOpacity);
    if (!formStack_.empty()) {
        formStack_.back()->setVisible(false);
    }
    // The effect starts after this line because the drop reads its landing point from the form's
    // position. With no effect the form simply stays here.
    form->setPosition(visibleCentre());
    addChild(form, kFormZOrder);
    formStack_.emplace_back(form);
    runOpenEffect(*form, effect);
}

void BaseScene::runOpenEffect(BaseForm& form, FormOpenEffect effect) const {
    switch (effect) {
    case FORM_OPEN_SCALE:
        form.setScale(kOpenStartScale);
        form.runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kOpenTime, 1.0f)));
        break;
    case FORM_OPEN_DROP: {
        const engine::Vec2 centre = form.getPosition();
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        // On a visible height of 1280 the form starts at 1920 and lands at 640, so it begins well
        // above the top edge.
        form.setPosition(visible.width / 2, visible.height * kDropStartHeight);
        form.runAction(engine::EaseBackOut::create(engine::MoveTo::create(kOpenTime, centre)));
        break;
    }
    default:
        break;
    }
}

void BaseScene::removeForm(const engine::RefPtr<BaseForm>& form) {
    // The hook runs while the form is still attached to the scene, so an override can still reach
    // its parent.
    form->beforeClose();
    form->removeFromParent(true);
}

void BaseScene::closeCurForm() {
    if (!formStack_.empty()) {
        closeForm(formStack_.back().get());
    }
}

void BaseScene::closeForm(const BaseForm* form) {
    const auto found =
        std::find_if(formStack_.begin(), formStack_.end(),
                     [form](const engine::RefPtr<BaseForm>& entry) { return entry.get() == form; });
    if (!form || found == formStack_.end()) {
        return;
    }
    // Worked out before the erase, which invalidates the iterator.
    const bool wasTop = found + 1 == formStack_.end();
    // A counted copy, not a reference into the vector: erasing the entry drops the stack's own
    // hold, and the form must live through beforeClose and its removal.
    const engine::RefPtr<BaseForm> closing = *found;
    formStack_.erase(found);
    removeForm(closing);
    if (!wasTop) {
        return;
    }
    // With three forms open, closing the third shows the second again. Closing the second instead
    // leaves the third on screen and returns above, with the mask untouched.
    if (!formStack_.empty()) {
        formStack_.back()->setVisible(true);
    } else {
        formMask_->setVisible(false);
    }
}

// The payload is only compared with the listed forms, never followed: it may name a form long gone.
void BaseScene::closeNamedForm(const void* payload) {
    for (const engine::RefPtr<BaseForm>& entry : formStack_) {
        if (static_cast<const void*>(entry.get()) == payload) {
            closeForm(entry.get());
            // closeForm has just erased from the vector being walked, so the loop can't go on.
            return;
        }
    }
}

void BaseScene::closeAllForms() {
    // The list is moved out first, so a beforeClose that opens or closes forms doesn't change the
    // vector this loop walks, and getLastForm already answers null.
    const std::vector<engine::RefPtr<BaseForm>> forms = std::move(formStack_);
    formStack_.clear();
    for (const engine::RefPtr<BaseForm>& form : forms) {
        removeForm(form);
    }
    formMask_->setVisible(false);
    formMask_->setOpacity(kDefaultMaskOpacity);
}

BaseForm* BaseScene::getLastForm() const {
    return formStack_.empty() ? nullptr : formStack_.back().get();
}

FormType BaseScene::getLastFormID() const {
    const BaseForm* top = getLastForm();
    return top ? top->getFormID() : FORM_NONE;
}

// The mask and the key listener switch together here and in disableScene; changing just one would
// leave isEnabled out of step with the back key.
void BaseScene::enableScene() {
    lockMask_->setVisible(false);
    keyListener_->setEnabled(true);
}

void BaseScene::disableScene() {
    lockMask_->setVisible(true);
    keyListener_->setEnabled(false);
}

bool BaseScene::isEnabled() const {
    return !lockMask_->isVisible();
}

bool BaseScene::handleMessage(const Telegram& telegram) {
    if (!lockMask_) {
        return true; // not initialised yet
    }
    switch (telegram.type) {
    case MSG_ENABLE_SCENE:
        enableScene();
        break;
    case MSG_GAME_EXIT:
        disableScene();
        break;
    case MSG_CLOSE_FORM:
        // A payload picks one form, which may lie below the top; if it matches nothing, no form
        // closes.
        if (telegram.payload) {
            closeNamedForm(telegram.payload);
        } else {
            closeCurForm();
        }
        break;
    default:
        break;
    }
    return true;
}

void BaseScene::onKeyPressed(engine::KeyCode) {}

void BaseScene::onKeyReleased(engine::KeyCode) {}

} // namespace velmora
