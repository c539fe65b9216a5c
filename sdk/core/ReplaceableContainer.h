#pragma once

#include <memory>
#include <utility>

namespace shoal::sdk {

template <class T>
class IReplaceableContainer {
  public:
    class IListener {
      public:
        virtual ~IListener() = default;
        virtual void OnItemReplaced(const std::shared_ptr<T>& oldItem,
                                    const std::shared_ptr<T>& newItem) = 0;
    };

    virtual ~IReplaceableContainer() = default;
    virtual const std::shared_ptr<T>& GetItem() const = 0;
    virtual void ReplaceItem(std::shared_ptr<T> newItem) = 0;
};

// Holds one exchangeable implementation. The listener hears of every replacement, also of an
// item by itself, synchronously and after the new item is in place.
template <class T>
class ReplaceableContainer final : public IReplaceableContainer<T> {
  public:
    using IListener = typename IReplaceableContainer<T>::IListener;

    ReplaceableContainer(std::shared_ptr<T> item, IListener& listener)
        : _item(std::move(item)), _listener(listener) {}

    const std::shared_ptr<T>& GetItem() const override { return _item; }

    void ReplaceItem(std::shared_ptr<T> newItem) override {
        std::shared_ptr<T> oldItem = std::exchange(_item, std::move(newItem));
        _listener.OnItemReplaced(oldItem, _item);
    }

  private:
    std::shared_ptr<T> _item;
    IListener& _listener;
};

}  // namespace shoal::sdk
