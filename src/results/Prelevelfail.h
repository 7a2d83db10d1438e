#pragma once
// The continue offer, on the object Playarea holds as `prelevelfail_canvas`: a ring
// that fills one step per frame while a rewarded video can still put 30 s back on the level
// timer; full, it gives way to the fail panel. Made hidden by the gameplay scene builder.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace skid {

class Prelevelfail : public ComponentOf<Prelevelfail> {
    SKID_COMPONENT(Prelevelfail)
public:
    static Handle<Prelevelfail> instance;
    Handle<Image> fillanim;

    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void Onwatchclick();
    void videoresumereward();

    static void describe(TypeBuilder<Prelevelfail>& t);
};

}  // namespace skid
