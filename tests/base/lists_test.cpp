/*
 * Checks the lists that own their elements: limits, growth, positions counted from 1, sorting,
 * messages and behaviour when memory runs out. The fixture restarts the services around each test,
 * and a test that wants the detailed wording restarts them with the verbose switch. Tracked
 * elements write their text to released_ when they are destroyed, which shows both that and in
 * which order a list lets go of them. MessageCapture collects what the services report in the
 * meantime.
 */
#include "base/lists.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/heap.h"
#include "tests/support/messages.h"

namespace nimbo::base {
namespace {

// An element that tells when it is released.
class Tracked : public TextElement {
 public:
  // The only place that sets log_, which the destructor uses unchecked, so every Tracked has to be
  // made here. The log must outlive the element.
  static std::unique_ptr<Tracked> Make(std::string_view text, std::vector<std::string>* log) {
    auto e = MakeOwned<Tracked>();
    EXPECT_TRUE(e->StoreText(text));
    e->log_ = log;
    return e;
  }
  // The text belongs to the base class, which is destroyed after this body, so it can still be
  // read here.
  ~Tracked() override { log_->push_back(GetText()); }

 private:
  std::vector<std::string>* log_ = nullptr;
};

class ListsTest : public ::testing::Test {
 protected:
  // The wording of the messages follows the parameters, so a change of them goes together with a
  // fresh start of the services.
  void StartWith(std::vector<std::string> params) { testing::StartServicesWith(std::move(params)); }
  void SetUp() override { StartWith({}); }
  // Leaves no verbose switch behind for the next test.
  void TearDown() override { StartWith({}); }

  std::vector<std::string> TextsOf(const TList& list) {
    std::vector<std::string> out;
    // Positions run from 1 to Count(), not from 0.
    for (int i = 1; i <= list.Count(); ++i) out.push_back(list.Get(i)->GetText());
    return out;
  }

  // Declared before scope_ and so destroyed after it: a Tracked released as late as that still
  // finds its log.
  std::vector<std::string> released_;
  testing::RegisterScope scope_;
  testing::MessageCapture messages_;
};

using Texts = std::vector<std::string>;

TEST_F(ListsTest, CapacityLimitsInBothWordings) {
  // In the short wording an empty list is refused silently; only the detailed wording further down
  // has a message for it.
  EXPECT_EQ(TList::MakeList(0, 5), nullptr);
  EXPECT_TRUE(messages_.Raw().empty());
  EXPECT_EQ(TList::MakeList(16384, 5), nullptr);
  EXPECT_EQ(messages_.Raw(), Texts{"Bitte maximal 16383 Elemente!"});
  TList* biggest = TList::MakeList(16383, 5);
  ASSERT_NE(biggest, nullptr);
  EXPECT_EQ(biggest->Capacity(), 16383);

  StartWith({"/verbose"});
  // Drops the messages so far, so that the comparison sees only those of the two calls below.
  messages_.Clear();
  EXPECT_EQ(TList::MakeList(0, 5), nullptr);
  EXPECT_EQ(TList::MakeList(16384, 5), nullptr);
  EXPECT_EQ(messages_.Utf8(), (Texts{"MakeList (): Leere Liste. Code HL-2",
                                     "MakeList (): Liste zu groß. Code HL-1"}));
}

TEST_F(ListsTest, InsertAddDeleteReplace) {
  // Room for two elements and a step of three: the third element makes it 5 slots, and the fourth
  // needs no further growth.
  TList* list = TList::MakeList(2, 3);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->Add(Tracked::Make("a", &released_)));
  EXPECT_TRUE(list->Add(Tracked::Make("b", &released_)));
  EXPECT_TRUE(list->Insert(1, Tracked::Make("x", &released_)));  // grows to 5 slots
  EXPECT_EQ(list->Capacity(), 5);
  EXPECT_TRUE(list->Add(Tracked::Make("y", &released_)));
  EXPECT_EQ(TextsOf(*list), (Texts{"x", "a", "b", "y"}));
  list->Delete(2);
  EXPECT_EQ(released_, Texts{"a"});
  EXPECT_EQ(TextsOf(*list), (Texts{"x", "b", "y"}));
  // With three elements, 0 and 4 lie just outside on either side; both calls change nothing.
  list->Delete(0);
  list->Delete(4);
  EXPECT_EQ(list->Count(), 3);
  // A position past the end appends: 5 becomes position 4, without a gap.
  EXPECT_TRUE(list->Replace(5, Tracked::Make("z", &released_)));
  EXPECT_EQ(TextsOf(*list), (Texts{"x", "b", "y", "z"}));
  EXPECT_TRUE(list->Replace(1, Tracked::Make("w", &released_)));
  // The list takes ownership even when it refuses, so the two refused elements are destroyed at
  // once and appear in the log.
  EXPECT_FALSE(list->Replace(0, Tracked::Make("refused", &released_)));
  EXPECT_FALSE(list->Insert(9, Tracked::Make("outside", &released_)));
  EXPECT_EQ(released_, (Texts{"a", "x", "refused", "outside"}));
  EXPECT_EQ(TextsOf(*list), (Texts{"w", "b", "y", "z"}));
  EXPECT_EQ(list->Capacity(), 5);
  list->Clear();
  // Clear releases from the last element to the first. Clearing the empty list again does no harm.
  EXPECT_EQ(released_, (Texts{"a", "x", "refused", "outside", "z", "y", "b", "w"}));
  list->Clear();
  EXPECT_EQ(list->Get(1), nullptr);
}

TEST_F(ListsTest, GrowingStopsAtTheLimitAndWithoutStep) {
  TList* full = TList::MakeList(16383, 5);
  ASSERT_NE(full, nullptr);
  for (int i = 0; i < 16383; ++i) ASSERT_TRUE(full->Add(TextElement::Init("t")));
  // Another step of 5 would pass 16383, so the list does not grow at all.
  EXPECT_FALSE(full->Add(TextElement::Init("one more")));
  // With a step of 0 the first capacity is also the last.
  TList* fixed = TList::MakeList(1, 0);
  EXPECT_EQ(fixed->MostElements(), 1);
  ASSERT_TRUE(fixed->Add(TextElement::Init("only")));
  EXPECT_FALSE(fixed->Add(TextElement::Init("no room")));
  // Steps of 50 from 16104 stop short of the limit, at 16354.
  TList* stepped = TList::MakeList(16104, 50);
  ASSERT_NE(stepped, nullptr);
  // Five steps make 16104 + 250 = 16354; a sixth would give 16404, above 16383.
  EXPECT_EQ(stepped->MostElements(), 16354);
  for (int i = 0; i < 16354; ++i) ASSERT_TRUE(stepped->Add(TextElement::Init("t")));
  EXPECT_FALSE(stepped->Add(TextElement::Init("one more")));
  // A full list answers only with false and reports nothing.
  EXPECT_TRUE(messages_.Raw().empty());
}

TEST_F(ListsTest, SortByTextComparesCodes) {
  THeapList* list = THeapList::Init(3);
  ASSERT_NE(list, nullptr);
  // The type's name is cut after eight characters.
  EXPECT_EQ(list->TypName(), "THeapLis");
  for (const char* t : {"b", "B", "a"}) EXPECT_TRUE(list->InitElement(t));
  list->SortByText();
  // By code "B" (66) comes before "a" (97) and "b" (98).
  EXPECT_EQ(TextsOf(*list), (Texts{"B", "a", "b"}));
  THeapList* empty = THeapList::Init(1);
  empty->SortByText();
  EXPECT_EQ(empty->Count(), 0);
  // Only the first 80 characters count, and "ä" (132) sorts after "z".
  THeapList* long_texts = THeapList::Init(4);
  EXPECT_TRUE(long_texts->InitElement(std::string(80, 'm') + "b"));
  EXPECT_TRUE(long_texts->InitElement(std::string(80, 'm') + "a"));
  EXPECT_TRUE(long_texts->InitElement("ä"_cp));
  EXPECT_TRUE(long_texts->InitElement("z"));
  long_texts->SortByText();
  // The two long texts count as equal, since they differ only in character 81. Their order is left
  // open, and only the places after them are checked.
  EXPECT_EQ(long_texts->GetElement(3), "z");
  EXPECT_EQ(long_texts->GetElement(4), "ä"_cp);
  // A missing element compares as equal instead of being read.
  EXPECT_EQ(CompareText(nullptr, long_texts->Get(1)), 0);
}

TEST_F(ListsTest, SortIsAQuicksortOverManyElements) {
  THeapList* list = THeapList::Init(1000);
  // A fixed start value and unsigned arithmetic, which wraps around, give the same numbers in
  // every run.
  std::uint32_t x = 12345;
  for (int i = 0; i < 1000; ++i) {
    x = x * 1103515245 + 12345;
    EXPECT_TRUE(list->InitElement(std::to_string(x % 5000)));
  }
  list->SortByText();
  // Compared as texts, not as numbers: "1000" comes before "999". Equal neighbours are allowed, as
  // numbers may repeat.
  for (int i = 2; i <= 1000; ++i) ASSERT_LE(list->GetElement(i - 1), list->GetElement(i)) << i;
}

TEST_F(ListsTest, HeapListElementsAndTheirMessages) {
  THeapList* list = THeapList::Init(2);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Step(), 50);
  EXPECT_TRUE(list->InitElement("eins"));
  EXPECT_TRUE(list->SetElement(1, "neu"));
  // Past the end, SetElement appends, so "zwei" lands at position 2 and not 7.
  EXPECT_TRUE(list->SetElement(7, "zwei"));
  EXPECT_EQ(list->GetElement(1), "neu");
  EXPECT_EQ(list->GetElement(2), "zwei");
  // Reading outside the list gives an empty text, with no message.
  EXPECT_EQ(list->GetElement(0), "");
  EXPECT_EQ(list->GetElement(3), "");
  EXPECT_FALSE(list->SetElement(0, "x"));
  list->DeleteElement(0);
  list->DeleteElement(3);
  // The three calls outside the list leave just one message in the short wording; with VERBOSE,
  // SetElement and DeleteElement each report their own.
  EXPECT_EQ(messages_.Utf8(), Texts{"Leichter interner Fehler. Bitte Programmierer verständigen."});
  StartWith({"VERBOSE"});
  messages_.Clear();
  EXPECT_FALSE(list->SetElement(0, "x"));
  list->DeleteElement(0);
  EXPECT_EQ(messages_.Utf8(),
            (Texts{"SetElement (): Parameter Position=0. Code HL-11",
                   "DeleteElement (): Parameter nicht in der Liste. Code HL-16"}));
  list->DeleteElement(1);
  // The elements behind a deleted one move up.
  EXPECT_EQ(list->GetElement(1), "zwei");
}

TEST_F(ListsTest, ElementNumbersAndTexts) {
  auto nr = NrTextElement::Init(42, std::string(300, 'x'));
  ASSERT_NE(nr, nullptr);
  EXPECT_EQ(nr->GetNr(), 42);
  // Texts are cut to 255 characters.
  EXPECT_EQ(nr->GetText().size(), 255u);
  // A plain text element answers 0, unlike the kind in the last test, which has no number at all.
  EXPECT_EQ(TextElement::Init("t")->GetNr(), 0);
}

TEST_F(ListsTest, FailedAllocationsShowTheHeapMessage) {
  // The budgets are set relative to this, because the services already hold memory of their own.
  const std::size_t in_use = platform::HeapInUse();
  platform::SetHeapBudget(in_use + 100000);
  THeapList* list = THeapList::Init(1);
  ASSERT_NE(list, nullptr);
  // Ten bytes are left, too few for the text of 21 characters below.
  platform::SetHeapBudget(platform::HeapInUse() + 10);
  messages_.Clear();
  EXPECT_FALSE(list->InitElement("longer than ten bytes"));
  EXPECT_EQ(messages_.Utf8(), (Texts{"Nicht genug Speicher frei! Funktion abgebrochen.",
                                     "Kein Speicher für weitere Elemente frei!"}));
  platform::SetHeapBudget(in_use + 100000);
  // Opens a level of the memory register, to which doomed then belongs. The failing Init below
  // closes that level, so doomed must not be used afterwards; only the first list is still
  // registered.
  ASSERT_TRUE(OpenLevel());
  THeapList* doomed = THeapList::Init(2);
  ASSERT_NE(doomed, nullptr);
  platform::SetHeapBudget(platform::HeapInUse() + 300);
  messages_.Clear();
  EXPECT_EQ(THeapList::Init(1000), nullptr);  // the array of 4000 bytes is refused
  EXPECT_EQ(messages_.Raw(), (Texts{"Nicht genug Speicher frei! Funktion abgebrochen.",
                                    "Konnte keinen Speicher reservieren. Abbruch."}));
  EXPECT_EQ(SpeicherRegister()->Level(), 1);  // the action's level was closed with doomed
  EXPECT_EQ(SpeicherRegister()->Count(), 1);
  // 64 MiB again, so that the teardown and later tests do not run short.
  platform::SetHeapBudget(64u << 20);
}

TEST_F(ListsTest, GetNrOfAKindWithoutNumberEndsTheProgram) {
  // Overrides only GetText, so the call below reaches the GetNr of the base class.
  class Plain : public ListElement {
   public:
    std::string GetText() const override { return "plain"; }
  };
  // The block runs in a child process, so the exit does not end the test program itself.
  EXPECT_EXIT(
      {
        Plain p;
        p.GetNr();
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace nimbo::base
