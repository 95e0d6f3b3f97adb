/*
 * Checks the ownership and notification rules of TComponent. An owner frees the components it
 * owns, newest first, and a component freed on its own leaves its owner's list. FreeNotification
 * links let each side drop its pointer to the other before that one is gone. TWatcher probes all
 * of this: it holds one raw pointer, logs its own destruction and counts the opRemove
 * notifications it gets. Where a test has nothing left to assert, a notification reaching a freed
 * object would only show under a memory checker.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Classes.h"

using namespace pagepress;

namespace {

// Records the notifications it receives and drops its reference like a property would.
class TWatcher : public TComponent {
public:
  explicit TWatcher(TComponent* AOwner = nullptr, std::vector<std::string>* log = nullptr)
      : TComponent(AOwner), FLog(log) {}
  // Writes to the shared log only when one was passed, so watchers made without a log are
  // destroyed silently; the log must outlive the watcher.
  ~TWatcher() override {
    if (FLog != nullptr) FLog->push_back("destroy " + Name());
  }
  std::string ClassName() const override { return "TWatcher"; }

  // Registers this watcher with the target so the target sends it opRemove when it is destroyed; a
  // null target only clears the pointer.
  void SetTarget(TComponent* target) {
    FTarget = target;
    if (target != nullptr) target->FreeNotification(this);
  }
  TComponent* Target() const { return FTarget; }
  int Removals = 0;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    // Keeps TComponent's own handling of the notification before the watcher reacts to it.
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) {
      ++Removals;
      // Counts every removal but clears the pointer only for the watched component, so unrelated
      // removals leave it alone.
      if (AComponent == FTarget) FTarget = nullptr;
    }
  }

private:
  TComponent* FTarget = nullptr;
  std::vector<std::string>* FLog;
};

TEST(ComponentTest, OwnerDeletesOwnedComponentsLastCreatedFirst) {
  std::vector<std::string> log;
  {
    TComponent form;
    auto* first = new TWatcher(&form, &log);
    first->SetName("first");
    auto* second = new TWatcher(&form, &log);
    second->SetName("second");
    ASSERT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(form.Components(0), first);
    EXPECT_EQ(second->Owner(), &form);
    // Lookup ignores case: "FIRST" finds the component named "first", and an unknown name gives
    // nullptr rather than raising.
    EXPECT_EQ(form.FindComponent("FIRST"), first);
    EXPECT_EQ(form.FindComponent("third"), nullptr);
  }
  // The form freed "second" before "first", the reverse of creation order.
  EXPECT_EQ(log, (std::vector<std::string>{"destroy second", "destroy first"}));
}

TEST(ComponentTest, DestroyedChildLeavesItsOwner) {
  auto owner = std::make_unique<TComponent>();
  auto* child = new TComponent(owner.get());
  new TComponent(owner.get());
  // Deleting the child directly, not through the owner, must take it out of the owner's list; the
  // other child is still freed with the owner.
  std::unique_ptr<TComponent> doomed(child);
  doomed.reset();
  ASSERT_EQ(owner->ComponentCount(), 1);
  EXPECT_NE(owner->Components(0), child);
  // Index 1 is past the end of the now one-element list, which raises EListError.
  EXPECT_THROW(owner->Components(1), EListError);
}

TEST(ComponentTest, FreeNotificationWorksBothWays) {
  auto watcher = std::make_unique<TWatcher>();
  auto target = std::make_unique<TWatcher>();
  watcher->SetTarget(target.get());
  // Each watcher now watches the other, so freeing either one must also drop the link held the
  // other way.
  target->SetTarget(watcher.get());
  target.reset();
  EXPECT_EQ(watcher->Target(), nullptr);
  // Exactly one opRemove reached the watcher, the one for the target.
  EXPECT_EQ(watcher->Removals, 1);
  // The link is gone: destroying the watcher afterwards touches nothing freed.
  watcher.reset();
}

TEST(ComponentTest, WatcherDestroyedFirstIsForgotten) {
  // The target outlives the watcher and never has a target of its own, so it only counts the
  // removal.
  TWatcher target;
  {
    TWatcher watcher;
    watcher.SetTarget(&target);
  }
  // The target told the watcher's destruction and keeps no dangling link (ASan checks).
  EXPECT_EQ(target.Removals, 1);
}

TEST(ComponentTest, SiblingsHearAboutEachOtherThroughTheirOwner) {
  TComponent form;
  auto* label = new TWatcher(&form);
  auto* source = new TComponent(&form);
  label->SetTarget(source);
  // The temporary unique_ptr frees source at once, while form still owns the label.
  std::unique_ptr<TComponent>(source).reset();
  EXPECT_EQ(label->Target(), nullptr);
}

TEST(ComponentTest, OwnerDestructionClearsReferencesBetweenChildren) {
  std::vector<std::string> log;
  auto form = std::make_unique<TComponent>();
  auto* source = new TWatcher(form.get(), &log);
  auto* label = new TWatcher(form.get(), &log);
  auto outside = std::make_unique<TWatcher>();
  label->SetTarget(source);
  outside->SetTarget(label);
  form.reset();  // label goes first, then source: no notification reaches a freed object
  // outside watched label, which the form freed, so its pointer was cleared as well.
  EXPECT_EQ(outside->Target(), nullptr);
  EXPECT_EQ(log.size(), 2u);
}

TEST(ComponentTest, InsertComponentMovesOwnership) {
  TComponent a, b;
  auto* child = new TComponent(&a);
  // InsertComponent takes the child out of its old owner's list, so it belongs to exactly one
  // owner.
  b.InsertComponent(child);
  EXPECT_EQ(a.ComponentCount(), 0);
  EXPECT_EQ(b.ComponentCount(), 1);
  EXPECT_EQ(child->Owner(), &b);
  b.RemoveComponent(child);
  EXPECT_EQ(child->Owner(), nullptr);
  // After RemoveComponent nobody owns the child, so the test must free it itself.
  std::unique_ptr<TComponent> free(child);
}

TEST(ComponentTest, AssignBetweenUnrelatedClassesRaises) {
  TComponent a;
  TWatcher b;
  try {
    b.Assign(&a);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    // The message names the source class and then the destination class, taken from ClassName,
    // which TWatcher overrides.
    EXPECT_EQ(e.Message(), "Cannot assign a TComponent to a TWatcher");
  }
  try {
    a.Assign(nullptr);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    // A null source is named "nil" in the message.
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TComponent");
  }
}

TEST(ComponentTest, AbortRaisesTheSilentException) {
  EXPECT_THROW(Abort(), EAbort);
  try {
    Abort();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Operation aborted");
  }
}

}  // namespace
