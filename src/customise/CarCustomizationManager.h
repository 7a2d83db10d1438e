#pragma once
// A car's appearance: its own copies of the paintable materials (body, roof, engine door,
// glass, LED strip), the colour kept per paint zone, the vinyl layers, and the re-applying of
// bought paint and vinyls when the car is set up. Added to every car template; the registered
// instance is the car made last, which the customisation pages work through.
#include <memory>
#include <vector>

#include "customise/SavedLook.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"

namespace skid {

class Renderer;

class CarCustomizationManager : public ComponentOf<CarCustomizationManager> {
    SKID_COMPONENT(CarCustomizationManager)
public:
    static Handle<CarCustomizationManager> _instance;

    Handle<SceneObject> Car_body, Car_Top, Car_EngineDoor, Car_Window, Car_LED;
    std::shared_ptr<Material> carBodyMat, carTopMat, carEngineDoorMat, Car_WindowMat, car_LEDMat;
    Handle<SceneObject> CarBodyColorIndicator, CarTopColorIndicator, CarEngineDoorColorIndicator,
        CarFullBodyColorIndicator, carLEDColorIndicator;
    int carNum = 0;
    static inline int windowTintPercent = 0;
    // Kept colours (HSB); all zero until the zone is saved in this car object's life.
    Color saveFullBodyColor{0, 0, 0, 0}, saveBodyColor{0, 0, 0, 0}, saveTopColor{0, 0, 0, 0},
        saveEngineDoorColor{0, 0, 0, 0}, saveLEDColor{0, 0, 0, 0};
    bool bodyPaintPurchased = false, fullBodyPaintPurchased = false, carTopPaintPurchased = false,
         carEnginePaintPurchased = false;
    bool camouflagePurchased = false, plainVinylPurchased = false;
    std::vector<std::shared_ptr<Material>> carTattooMaterials, camouflageMaterials;
    static inline int plainVinylScrollCount = 0, camouflageVinylScrollCount = 0;
    std::shared_ptr<Material> emptyMaterial;
    // The car's default colours of body, roof and engine door.
    Color prevBodyColor, prevCarTopColor, prevCarEngineColor;
    float prevTintval = 0;

    void awake() override;
    void start() override;
    void update() override;

    // Live colours from the pickers' receivers.
    void SetCarFullBodyColor();
    void SetCarBodyColor();
    void SetCarTopColor();
    void SetCarEngineDoorColor();
    void SetCarLEDColor();
    // Swatch colour becomes the kept colour and goes on the car.
    void SaveCarFullBodyColor();
    void SaveCarBodyColor();
    void SaveCarTopColor();
    void SaveCarEngineDoorColor();
    void SaveCarLEDColor();
    // Default colours.
    void SaveCarFullbodyInitialColor();
    void SaveBodyInitialCarColor();
    void SaveCarTopInitialColor();
    void SaveCarEngineInitialColor();
    // Restores on leaving a page.
    void SavePrevCarFullBodyColor();
    void SavePrevCarBodyColor();
    void SavePrevCarTopColor();
    void SavePrevCarEngineColor();
    void SavePrevLEDColor();
    void SavePrevTintValue();
    void SetCarColors();
    // The set-up: everything bought for this car, from the saved game: paint, LED, tint,
    // vinyls, wheels, camber and ride height.
    void ApplySavedLook();
    // Vinyl layers.
    void SetEmptyMaterial();
    void CreateVinylMaterial();
    void CreateCamouflageVinylMaterial();
    void SaveVinylMaterial();
    void SaveCamouflageVinylMaterial();
    void SavePrevPlainVinylMaterial();
    void SavePrevCamouflageMaterial();
    void SetCarTattoos();
    // The recorded vinyls alone, whatever a list previewed.
    void FitRecordedVinyls();

    // What a zone shows outside a live preview (RGBA; the body's for the full body).
    Color keptColour(LookZone zone) const;
    // The zone's swatch takes that colour and the picker's thumbs move to it, so a picker
    // opens on the car as it is.
    void showKeptOnSwatch(LookZone zone);
    // The zone's swatch (the preview) is what the car already has: nothing to sell.
    bool previewIsKept(LookZone zone) const;

    // Glass reflection for a tint value 0..100.
    void applyTint(float value);
    // Adds the component to every car template, with the car's default colours and vinyls.
    static void registerWithTemplates();
    int templateIndex = -1;  // the car table entry this car was built from

    static void describe(TypeBuilder<CarCustomizationManager>& t);

private:
    enum Part { Body, Top, Engine, Led, PartCount };
    Renderer* renderer(Part p) const;
    void apply(Part p, Color rgba, bool keep);
    Color swatchColor(const Handle<SceneObject>& swatch) const;
    const Handle<SceneObject>& swatchOf(LookZone zone) const;
    void keep(Part p, Color rgba);
    void fitVinyls(int plain, int camouflage);
    void restore(Part p, const Color& kept, Color fallback);
    void setLayers(Part p, std::shared_ptr<Material> base, std::shared_ptr<Material> overlay);
    std::shared_ptr<Material> vinyl(const std::vector<std::shared_ptr<Material>>& list, int number) const;
    Color shown_[PartCount];  // the colour each part showed last outside a live preview
};

}  // namespace skid
