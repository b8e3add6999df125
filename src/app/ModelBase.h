// The base of every screen's model: its data and rules (many keep their state in static fields).
#pragma once

namespace Quenbrook {

class ModelBase {
  public:
    virtual ~ModelBase() = default;
    // Called once when the screen is built, before the view.
    virtual void Initialize() {}
};

// The model of a screen that has no model class of its own.
class NullModel : public ModelBase {};

}  // namespace Quenbrook
