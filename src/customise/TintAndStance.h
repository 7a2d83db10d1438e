#pragma once
// The window-tint and tuning-stance pages: SliderManager applies a slider's value to the car
// every frame (tint on the glass, camber on the wheels, ride height on the suspension), and
// the two shops store the value for the current car.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace skid {

enum class SliderType : int {
    WindowTint = 0,
    Camber = 1,
    Height = 2,
    FullBodyGlossy = 3,
    HoodGlossy = 4,
    RoofGlossy = 5
};

class SliderManager : public ComponentOf<SliderManager> {
    SKID_COMPONENT(SliderManager)
public:
    static Handle<SliderManager> _instance;  // the one made last, of any type
    SliderType sliderType = SliderType::WindowTint;
    Handle<Text> tintPercentText;
    Handle<Slider> slider;
    float tintPercent = 0;
    float scaleVal = 1.2f;
    static inline int windowTintVal = 0;
    static inline int camberVal = 0, heightVal = 0;
    static inline bool isCamberSliderDragged = false, isHeightSliderDragged = false;
    float camberSliderVal = 0;
    float heightSliderVal = 0;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void SetWindowTintSliderValue();
    void SliderCliked();
    void SliderReleased();
    // The live slider of a type (the tint refresh and the stance sale need their own slider,
    // whichever was made last).
    static SliderManager* ofType(SliderType type);
    static void describe(TypeBuilder<SliderManager>& t);

private:
    bool started_ = false;
};

class WindowTintCustomize : public ComponentOf<WindowTintCustomize> {
    SKID_COMPONENT(WindowTintCustomize)
public:
    static Handle<WindowTintCustomize> _instance;
    int windowTintCost = 0;
    Handle<SceneObject> confirmationWindow, confirmationStrip;
    int totalCoins = 0, remainingCoins = 0;
    Handle<Text> totalCoinsText, windowTintCostText;
    static inline std::vector<int32_t> windowTintvalues;
    Handle<SceneObject> installBtn;  // says when the shade on the slider is the car's

    void awake() override { _instance = this; }
    void onEnable() override;
    void update() override;
    void InstallBtnClicked();
    void YesBtnClicked();
    void NoBtnClicked();
    static void LoadTintRecord();
    static void describe(TypeBuilder<WindowTintCustomize>& t);

private:
    static int carEntry();
    bool previewIsBought() const;
};

class TuningStanceCustomize : public ComponentOf<TuningStanceCustomize> {
    SKID_COMPONENT(TuningStanceCustomize)
public:
    static Handle<TuningStanceCustomize> _instance;
    Handle<SceneObject> confirmationWindow, ConfirmationStrip;
    int costOfTuning = 0;
    Handle<SceneObject> totalMoneyText, costOfTuningCostText;
    int TotalCoins = 0;
    static inline std::vector<float> camberTuningValues, heightTuningValues;
    int remainingCoins = 0;
    Handle<SceneObject> installBtn;  // says when the slider pressed last shows the car's own

    void awake() override;
    void onEnable() override;
    void update() override;
    void InstallBtnClicked();
    void YesBtnClicked();
    void NoBtnClicked();
    static void describe(TypeBuilder<TuningStanceCustomize>& t);

private:
    bool previewIsBought() const;
};

// A slider that only shows its percentage.
class WindowTintSlider : public ComponentOf<WindowTintSlider> {
    SKID_COMPONENT(WindowTintSlider)
public:
    SliderType sliderType = SliderType::WindowTint;
    Handle<Text> tintPercentText;
    Handle<Slider> slider;
    float tintPercent = 0;
    float scaleVal = 1.2f;
    float windowTintVal = 0, camberVal = 0, heightVal = 0;
    void start() override;
    void update() override;
    void SliderCliked();
    void SliderReleased();
    static void describe(TypeBuilder<WindowTintSlider>& t);
};

}  // namespace skid
