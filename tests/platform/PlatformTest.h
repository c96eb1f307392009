/*
 * Gives tests a node that appends one line to a caller's vector whenever a lifecycle hook runs, so
 * hook order across several nodes can be compared as a list of strings. Each override calls the
 * base hook first, so entries written during that call come before the node's own.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTest.h"
#include "platform/scene/Node.h"

using PlatformTest = SceneTest;

// Node that records its lifecycle hooks into a shared journal.
class JournalNode : public platform::Node {
public:
    static platform::RefPtr<JournalNode> make(std::string name, std::vector<std::string>& journal) {
        platform::RefPtr<JournalNode> n(new JournalNode(journal));
        n->setName(std::move(name));
        return n;
    }
    void onEnter() override {
        Node::onEnter();
        journal_.push_back(getName() + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        journal_.push_back(getName() + " entered");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        journal_.push_back(getName() + " exiting");
    }
    void onExit() override {
        Node::onExit();
        journal_.push_back(getName() + " exit");
    }
    void cleanup() override {
        Node::cleanup();
        journal_.push_back(getName() + " cleanup");
    }

private:
    explicit JournalNode(std::vector<std::string>& journal) : journal_(journal) {}
    // Borrowed: the vector must outlive the nodes, because a late exit or cleanup still writes to
    // it.
    std::vector<std::string>& journal_;
};
