/*
 * Carries one advert through loading, showing and closing across two threads. Load runs on the
 * main thread and posts the delayed fill to the SDK thread, where FinishLoad stores the result;
 * Show or PlaceBanner then creates the view back on the main thread. View events return through
 * OnViewEvent and are raised on the SDK thread. The mutex guards the stage and the fill, and is
 * let go before handlers run or the view is presented.
 */
#include "engine/ads/internal/AdUnit.h"

#include "engine/ads/AdsSdk.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::internal {

void AdUnitEvents::ClearAll() {
  loaded.Clear();
  failedToLoad.Clear();
  opening.Clear();
  started.Clear();
  rewarded.Clear();
  closed.Clear();
  leavingApplication.Clear();
}

void AdUnit::Load(const std::string* adUnitId) {
  AdSlot slot;
  {
    std::lock_guard lock(mutex_);
    if (released_ || stage_ != Stage::Empty) {
      return;
    }
    // Claimed under the same lock as the check, so two loads cannot both start.
    stage_ = Stage::Loading;
    if (adUnitId != nullptr) {
      slot_.adUnitId = *adUnitId;
    }
    // The delayed work uses this copy and need not lock to read the slot.
    slot = slot_;
  }
  const double delay = sdk_.network().LoadDelaySeconds(slot);
  sdk_.thread().PostAfter(delay, [unit = shared_from_this(), slot] {
    {
      std::lock_guard lock(unit->mutex_);
      if (unit->released_) {
        return;  // a released advert never reaches the network
      }
    }
    unit->FinishLoad(unit->sdk_.network().Fill(slot));
  });
}

void AdUnit::FinishLoad(AdFill fill) {
  {
    std::lock_guard lock(mutex_);
    // Checked again, since Release may have come while the network was filling the slot without
    // the lock.
    if (released_) {
      return;
    }
    // A failed load goes back to Empty, so Load can be tried again.
    stage_ = fill.filled ? Stage::Loaded : Stage::Empty;
    fill_ = fill;
  }
  if (!fill.filled) {
    events.failedToLoad.Raise(AdLoadFailure{fill.failureMessage});
    return;
  }
  if (slot_.format == AdFormat::Banner) {
    // A banner goes on screen as soon as it has loaded, unless hidden meanwhile.
    sdk_.world().PostToMainThread(sdk_.self(),
                                  [unit = shared_from_this()] { unit->PlaceBanner(); });
  }
  events.loaded.Raise();
}

const char* AdUnit::FormatName() const {
  switch (slot_.format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::RewardedVideo:
      return "rewarded video";
  }
  return "advert";
}

bool AdUnit::IsLoaded() const {
  std::lock_guard lock(mutex_);
  if (released_ || stage_ != Stage::Loaded) {
    return false;
  }
  // Being loaded is not enough: the network also decides whether this format may show at this
  // moment.
  return sdk_.network().MayShow(slot_.format, sdk_.world().clock().unscaledTime());
}

void AdUnit::Show() {
  if (sdk_.IsShowingFullScreen()) {
    Log::Info("adverts: another advert is on screen; the {} is not shown", FormatName());
    return;
  }
  if (!IsLoaded()) {
    Log::Info("adverts: no {} is ready to show", FormatName());
    return;
  }
  AdFill fill;
  AdSlot slot;
  {
    std::lock_guard lock(mutex_);
    stage_ = Stage::Showing;
    fill = fill_;
    slot = slot_;
  }
  view_ = sdk_.Present(
      slot, fill, [unit = shared_from_this()](AdViewEvent event) { unit->OnViewEvent(event); });
  if (!view_) {
    std::lock_guard lock(mutex_);
    // Nothing came on screen, but the fill is given up all the same; another Load is needed before
    // the next Show.
    stage_ = Stage::Empty;
  }
}

void AdUnit::Raise(const AdEvent<>& event) {
  sdk_.thread().Post([event] { event.Raise(); });
}

void AdUnit::OnViewEvent(AdViewEvent event) {
  switch (event) {
    case AdViewEvent::Opened:
      Raise(events.opening);
      return;
    case AdViewEvent::Started:
      Raise(events.started);
      return;
    case AdViewEvent::Rewarded:
      Raise(events.rewarded);
      return;
    case AdViewEvent::LeftApplication:
      Raise(events.leavingApplication);
      return;
    case AdViewEvent::Closed:
      break;
  }
  {
    std::lock_guard lock(mutex_);
    // Done before closed is raised, so a handler that loads the next advert at once is not turned
    // away.
    if (stage_ == Stage::Showing) {
      stage_ = Stage::Empty;
    }
  }
  if (AdView* view = view_.Live()) {
    sdk_.world().Destroy(view->node());
  }
  view_.Reset();
  Raise(events.closed);
}

void AdUnit::Release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  events.ClearAll();
  // A full-screen view is kept, and OnViewEvent destroys it when the player closes it.
  if (slot_.format == AdFormat::Banner) {
    if (AdView* view = view_.Live()) {
      sdk_.world().Destroy(view->node());
    }
    view_.Reset();
  }
}

void AdUnit::SetBannerShown(bool shown) {
  bannerShown_ = shown;
  if (AdView* view = view_.Live()) {
    view->SetShown(shown);
  }
}

void AdUnit::PlaceBanner() {
  AdFill fill;
  AdSlot slot;
  {
    std::lock_guard lock(mutex_);
    // This runs some time after it was posted: the advert may have been released since, and a
    // banner already placed must not be doubled.
    if (released_ || view_) {
      return;
    }
    fill = fill_;
    slot = slot_;
  }
  view_ = sdk_.Present(slot, fill, {});
  if (AdView* view = view_.Get()) {
    // Applies a hide or show that was asked for before there was a view.
    view->SetShown(bannerShown_);
  }
}

}  // namespace engine::internal
