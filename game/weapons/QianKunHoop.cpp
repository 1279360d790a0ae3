/*
 * Passes one count of hits back and forth between a small hoop and the ring it opens. While a ring
 * stands, HitFly forwards to it; otherwise the hit is spent here and either opens a ring or knocks
 * the hoop off. Two callbacks carry the ring's state back: one mirrors its closing into
 * _isDestroy, the other restores the count.
 */
#include "game/weapons/QianKunHoop.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"
#include "game/services/ResArchiveManager.h"
#include "game/weapons/QianKunHoopBig.h"

QianKunHoopBig* QianKunHoop::BigHoop() const {
    return _bigHoop.Get();
}

void QianKunHoop::HitFly(engine::Vec2 direct) {
    if (_bigHoop && !_bigHoop->IsDestroy()) {
        _bigHoop->HitFly(direct);
        return;
    }
    // With 3 hits left, before is 3 and the ring opens with 2; with 1 left the hoop breaks loose.
    int before = _hitCount--;
    if (before >= 2) {
        OpenBigHoop();
        return;
    }
    BreakLoose(engine::Vec2{direct.x, -direct.y} * ForceFactor, direct.Length() * TorqueFactor);
}

void QianKunHoop::OpenBigHoop() {
    RoleBase* owner = Owner();
    RoleControlBase* control = owner != nullptr ? owner->Control() : nullptr;
    const ResArchiveManager* archive = ResArchiveManager::Instance();
    const engine::Template* source = archive != nullptr ? archive->GetTemplate(TemplateBigHoop) : nullptr;
    engine::GameObject* obj = source != nullptr && control != nullptr
                                  ? source->Instantiate(GetGameObject().GetScene(), &control->GetGameObject())
                                  : nullptr;
    auto* big = obj != nullptr ? obj->GetComponent<QianKunHoopBig>() : nullptr;
    // The hit is already spent here, and the small hoop stays active.
    if (big == nullptr) {
        engine::Log::Warning("{}: no large hoop {} to open", GetGameObject().Name(), TemplateBigHoop);
        return;
    }
    big->Init();
    // The ring may outlive the small hoop (an item taken off meanwhile): it then tells nobody.
    engine::Ref<QianKunHoop> self(this);
    big->SetCallback(BoolCallback([self](bool isDestroy) {
        if (self) {
            self->_isDestroy = isDestroy;
        }
    }));
    big->SetCallback(IntCallback([self](int hits) {
        if (self) {
            self->ReturnWithHits(hits);
        }
    }));
    big->SetHitCount(_hitCount, false);
    _bigHoop = big;
    GetGameObject().SetActive(false);
    // Holds until the ring's StartEnd reports false through the callback; closing sets it again.
    _isDestroy = true;
}

void QianKunHoop::ReturnWithHits(int hits) {
    _hitCount = hits;
    GetGameObject().SetActive(true);
    _isDestroy = false;
    // Without this the next hit could still go to the ring that has just closed.
    _bigHoop.Reset();
}
