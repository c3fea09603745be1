// Any registered intent as one value type, so the host can keep and run intents whose
// types it does not know.
//
//   appintents::AnyIntent intent{ShelveIntent{}};
//   intent.typeName();                    // "ShelveIntent"
//   intent.perform();                     // Result<IntentResult>; never throws
//   if (const auto* s = intent.as<ShelveIntent>()) s->bookId.value();
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/appintents/app_intent.hpp"

namespace appintents {

class AnyIntent {
 public:
  template <AppIntentType I>
  explicit AnyIntent(I intent) : self_(std::make_shared<const Model<I>>(std::move(intent))) {}

  std::string_view typeName() const { return self_->typeName(); }
  IntentDescription description() const { return self_->description(); }

  /// Runs the intent. An exception escaping it becomes an error value here.
  Result<IntentResult> perform() const {
    try {
      return self_->perform();
    } catch (const std::exception& e) {
      return IntentError{"Aktion " + std::string(typeName()) + " fehlgeschlagen: " + e.what()};
    } catch (...) {
      return IntentError{"Aktion " + std::string(typeName()) + " fehlgeschlagen"};
    }
  }

  /// The typed intent, or nullptr when this holds another type.
  template <AppIntentType I>
  const I* as() const {
    const auto* model = dynamic_cast<const Model<I>*>(self_.get());
    return model ? &model->intent : nullptr;
  }

 private:
  struct Concept {
    virtual ~Concept() = default;
    virtual std::string_view typeName() const = 0;
    virtual IntentDescription description() const = 0;
    virtual Result<IntentResult> perform() const = 0;
  };

  template <AppIntentType I>
  struct Model final : Concept {
    explicit Model(I i) : intent(std::move(i)) {}
    std::string_view typeName() const override { return I::typeName; }
    IntentDescription description() const override { return describe(intent); }
    Result<IntentResult> perform() const override { return intent.perform(); }
    I intent;
  };

  // Shared and immutable: copies are cheap and safe across threads.
  std::shared_ptr<const Concept> self_;
};

}  // namespace appintents
