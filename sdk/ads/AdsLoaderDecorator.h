/*
 * Forwards the whole loader interface to a wrapped loader, so that a derived layer overrides just
 * the calls it changes. Layers nest: a call enters at the outermost one and moves inward until a
 * layer handles it itself. Context() is forwarded as well, which lets all layers of a stack work
 * on one shared state object.
 */
#pragma once

#include <memory>

#include "sdk/ads/IAdsLoader.h"

namespace shoal::sdk {

// A layer of the loader stack that hands everything it does not change to the layer it wraps.
class AdsLoaderDecorator : public IAdsLoader {
  public:
    // The wrapped loader must not be null: no method checks it before use.
    explicit AdsLoaderDecorator(std::shared_ptr<IAdsLoader> inner) : _inner(std::move(inner)) {}

    AdsLoaderContext& Context() override { return _inner->Context(); }
    void InitializeBanner() override { _inner->InitializeBanner(); }
    void InitializeMrec() override { _inner->InitializeMrec(); }
    void InitializeInterstitial() override { _inner->InitializeInterstitial(); }
    void InitializeRewarded() override { _inner->InitializeRewarded(); }
    void CreateBanner() override { _inner->CreateBanner(); }
    void CreateMrec() override { _inner->CreateMrec(); }
    void LoadInterstitial() override { _inner->LoadInterstitial(); }
    bool IsLoadingInterstitial() const override { return _inner->IsLoadingInterstitial(); }
    bool IsWaitingToStartLoadInterstitial() const override {
        return _inner->IsWaitingToStartLoadInterstitial();
    }
    void LoadRewarded() override { _inner->LoadRewarded(); }
    bool IsLoadingRewarded() const override { return _inner->IsLoadingRewarded(); }
    bool IsWaitingToStartLoadRewarded() const override {
        return _inner->IsWaitingToStartLoadRewarded();
    }
    void InvokeInterstitialReload() override { _inner->InvokeInterstitialReload(); }
    void InvokeRewardedReload() override { _inner->InvokeRewardedReload(); }
    // The token comes from the wrapped loader, so it must be handed back through the same stack to
    // remove the handler.
    Token AddInterstitialReloadRequired(std::function<void()> handler) override {
        return _inner->AddInterstitialReloadRequired(std::move(handler));
    }
    void RemoveInterstitialReloadRequired(Token token) override {
        _inner->RemoveInterstitialReloadRequired(token);
    }
    Token AddRewardedReloadRequired(std::function<void()> handler) override {
        return _inner->AddRewardedReloadRequired(std::move(handler));
    }
    void RemoveRewardedReloadRequired(Token token) override {
        _inner->RemoveRewardedReloadRequired(token);
    }

  protected:
    // Gives derived layers the wrapped loader, for example to pass a call on after their own work.
    // It is non-const even from const methods, as constness does not extend through the pointer.
    IAdsLoader& Inner() const { return *_inner; }

  private:
    std::shared_ptr<IAdsLoader> _inner;
};

}  // namespace shoal::sdk
