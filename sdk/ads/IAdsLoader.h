#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "sdk/ads/AdsLoaderContext.h"

namespace shoal::sdk {

// A notification without arguments whose subscriber list is replaced atomically, so that adding
// and removing never tear a raise in progress.
class ReloadNotification {
  public:
    using Token = std::uint64_t;

    Token Add(std::function<void()> handler);
    void Remove(Token token);
    void Raise() const;

  private:
    using List = std::vector<std::pair<Token, std::function<void()>>>;
    std::atomic<std::shared_ptr<const List>> _list{std::make_shared<const List>()};
    std::atomic<Token> _lastToken{0};
};

// One layer of the loader stack: the mediation loader at the bottom, the pre-bid and the
// ad-quality layers wrapped around it.
class IAdsLoader {
  public:
    using Token = ReloadNotification::Token;

    virtual ~IAdsLoader() = default;

    virtual AdsLoaderContext& Context() = 0;
    virtual void InitializeBanner() = 0;
    virtual void InitializeMrec() = 0;
    virtual void InitializeInterstitial() = 0;
    virtual void InitializeRewarded() = 0;
    virtual void CreateBanner() = 0;
    virtual void CreateMrec() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsLoadingInterstitial() const = 0;
    virtual bool IsWaitingToStartLoadInterstitial() const = 0;
    virtual void LoadRewarded() = 0;
    virtual bool IsLoadingRewarded() const = 0;
    virtual bool IsWaitingToStartLoadRewarded() const = 0;
    virtual void InvokeInterstitialReload() = 0;
    virtual void InvokeRewardedReload() = 0;
    virtual Token AddInterstitialReloadRequired(std::function<void()> handler) = 0;
    virtual void RemoveInterstitialReloadRequired(Token token) = 0;
    virtual Token AddRewardedReloadRequired(std::function<void()> handler) = 0;
    virtual void RemoveRewardedReloadRequired(Token token) = 0;
};

}  // namespace shoal::sdk
