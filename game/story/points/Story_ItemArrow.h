#pragma once
// An arrow at the screen's edge pointing at a marker the camera does not
// see: on the side the marker lies, turned towards it, larger the nearer it is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Image;
class RectTransform;
} // namespace eng

namespace game {

class Story_IPVisual;

class Story_ItemArrow final : public eng::Component {
public:
    eng::Ref<Story_IPVisual> _target;
    eng::Ref<eng::RectTransform> _myRect;
    eng::Ref<eng::RectTransform> _visualRect;
    float maxDistance = 30.0f;
    std::vector<eng::Ref<eng::Image>> _images;
    eng::Color NormalColor = eng::Color::white();
    eng::Color GamePlayColor = eng::Color::white();
    float angle = 0.0f;
    float scale = 1.0f;

    void Active(Story_IPVisual& target, bool isGamePlay);
    void Deactive();

    void lateUpdate() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("_myRect", _myRect).need("_visualRect", _visualRect); }
};

} // namespace game
