#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>

#include "components/DataFolderLock.h"

namespace {

using rokka::DataFolderLock;
using Outcome = DataFolderLock::Outcome;

class DataFolderLockTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rokka-folder-lock-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string folder_;
};

// A second game in the same process or in another one stays out while the
// first lives; the next start after it ends, however it ends, gets in.
TEST_F(DataFolderLockTest, OneHolderAtATimeAndNoneAfterItsEnd) {
    {
        DataFolderLock first;
        ASSERT_EQ(first.acquire(folder_), Outcome::Held);
        EXPECT_EQ(first.acquire(folder_), Outcome::Held);
        DataFolderLock second;
        EXPECT_EQ(second.acquire(folder_ + "/"), Outcome::HeldByAnother);
        EXPECT_FALSE(second.isHeld());
    }

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(30);
        DataFolderLock held;
        const char answer = held.acquire(folder_) == Outcome::Held ? 'y' : 'n';
        if (::write(ready[1], &answer, 1) != 1) {
            ::_exit(1);
        }
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(answer, 'y');
    DataFolderLock meanwhile;
    EXPECT_EQ(meanwhile.acquire(folder_), Outcome::HeldByAnother);

    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    DataFolderLock after;
    EXPECT_EQ(after.acquire(folder_), Outcome::Held);
}

// Whatever a player or a cleaner removes from the folder while a game runs,
// no second game gets in: the lock is on the folder itself.
TEST_F(DataFolderLockTest, NothingRemovedFromTheFolderLetsASecondGameIn) {
    DataFolderLock first;
    ASSERT_EQ(first.acquire(folder_), Outcome::Held);
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        std::filesystem::remove_all(entry.path());
    }
    DataFolderLock second;
    EXPECT_EQ(second.acquire(folder_), Outcome::HeldByAnother);
}

// A folder not made yet is made and locked before anything is written there.
TEST_F(DataFolderLockTest, MissingFolderIsMadeAndHeld) {
    DataFolderLock lock;
    EXPECT_EQ(lock.acquire(folder_ + "/new/data"), Outcome::Held);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/new/data"));
    DataFolderLock second;
    EXPECT_EQ(second.acquire(folder_ + "/new/data/"), Outcome::HeldByAnother);
}

TEST_F(DataFolderLockTest, FolderThatCannotBeMadeIsNoRefusal) {
    std::ofstream(folder_ + "/file") << "not a folder";
    DataFolderLock lock;
    EXPECT_EQ(lock.acquire(folder_ + "/file/data"), Outcome::Unavailable);
    EXPECT_FALSE(lock.isHeld());
}

}  // namespace
