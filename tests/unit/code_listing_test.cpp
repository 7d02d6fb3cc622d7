/*
 * Checks the translation from program text to instructions by comparing printed listings with
 * expected ones. Each table entry pairs a small program with its full listing; the single test
 * reads the program into functions, has them listed and compares the text. The entries cover
 * dropped declaration checks, fused instructions, labels that prevent fusing, params joined to
 * their call, and unusual operands. Because whole listings are compared, a change to slot counts,
 * instruction order or column widths shows up as well as a change of opcode.
 */
#include "debug/code_listing.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "console/messages.hpp"
#include "program/loader.hpp"

namespace {

// In these listings a fused instruction replaces the first of its group and the rest keep their
// places, so instruction numbers still match statements and a jump to a later one stays possible.
// With two params at #1 and #2, the first becomes ParamsCallUnchecked with its call at #3, while
// Param and Call stay listed behind it.
struct Case {
  // Printed when the comparison fails, as the loop gives no other sign of which entry it was.
  const char* name;
  const char* program;
  // Columns are the instruction number, the source line, the opcode and its operands; End has no
  // source line and shows a dash. The heading's call start follows the leading scalar
  // declarations: two of them give #2, and a function that opens with a vector declaration or a
  // return gives #0. Spaces, the final newline and the blank line between functions all count.
  const char* listing;
};

// Each program with the code that tacit runs for it. A change to the translation shows
// here as a change of listing.
const Case cases[] = {
    {"declarations on both branches prove the use after the join",
     R"(func main
. c
.< c
?:= other, c
. x
:= join
: other
. x
: join
= x, 5
.> x
endfunc
)",
     R"(main, line 1: 3 scalar slots, 0 vector slots, a call starts at #1
    #0     2  DeclareScalar              c
    #1     3  ReadScalar                 c
    #2     4  CondGotoUnchecked          c, -> other
    #3     5  DeclareScalar              x
    #4     6  Goto                       -> join
    #5     7  Label                      other
    #6     8  DeclareScalar              x
    #7     9  Label                      join
    #8    10  CopyUnchecked              x, 5
    #9    11  WriteScalar                x
   #10     -  End
)"},
    {"a declaration on one branch only keeps the check after the join",
     R"(func main
. c
.< c
?:= other, c
. x
: other
= x, 5
.> x
endfunc
)",
     R"(main, line 1: 3 scalar slots, 0 vector slots, a call starts at #1
    #0     2  DeclareScalar              c
    #1     3  ReadScalar                 c
    #2     4  CondGotoUnchecked          c, -> other
    #3     5  DeclareScalar              x
    #4     6  Label                      other
    #5     7  Copy                       x, 5
    #6     8  WriteScalar                x
    #7     -  End
)"},
    {"each comparison fuses with the jump on its destination, checked or not",
     R"(func main
. i
. c
: top
< c, i, 10
?:= top, c
<= c, i, 10
?:= top, c
!= c, i, 10
?:= top, c
== c, i, 10
?:= top, c
>= c, i, 10
?:= top, c
> c, i, 10
?:= top, c
< d, i, 10
?:= top, d
endfunc
)",
     R"(main, line 1: 4 scalar slots, 0 vector slots, a call starts at #2
    #0     2  DeclareScalar              i
    #1     3  DeclareScalar              c
    #2     4  Label                      top
    #3     5  LessJumpUnchecked          c, i, 10, -> top
    #4     6  CondGotoUnchecked          c, -> top
    #5     7  LessEqualJumpUnchecked     c, i, 10, -> top
    #6     8  CondGotoUnchecked          c, -> top
    #7     9  NotEqualJumpUnchecked      c, i, 10, -> top
    #8    10  CondGotoUnchecked          c, -> top
    #9    11  EqualJumpUnchecked         c, i, 10, -> top
   #10    12  CondGotoUnchecked          c, -> top
   #11    13  GreaterEqualJumpUnchecked  c, i, 10, -> top
   #12    14  CondGotoUnchecked          c, -> top
   #13    15  GreaterJumpUnchecked       c, i, 10, -> top
   #14    16  CondGotoUnchecked          c, -> top
   #15    17  LessJump                   d, i, 10, -> top
   #16    18  CondGoto                   d, -> top
   #17     -  End
)"},
    {"a step and its goto, a product and its sum, a division by a power of two",
     R"(func main
. i
. t
: top
* t, i, 4
+ t, t, 1
/ t, i, 8
% t, i, 3
% t, i, 16
- i, i, 1
:= top
+ i, i, 1
:= top
endfunc
)",
     R"(main, line 1: 7 scalar slots, 0 vector slots, a call starts at #2
    #0     2  DeclareScalar              i
    #1     3  DeclareScalar              t
    #2     4  Label                      top
    #3     5  MulThenAdd                 t, i, 4
    #4     6  AddUnchecked               t, t, 1
    #5     7  DivideByPowerOfTwo         t, i, 2^3
    #6     8  ModUnchecked               t, i, 3
    #7     9  RemainderByPowerOfTwo      t, i, 2^4
    #8    10  SubThenGoto                i, i, 1, -> top
    #9    11  Goto                       -> top
   #10    12  AddThenGoto                i, i, 1, -> top
   #11    13  Goto                       -> top
   #12     -  End
)"},
    {"nothing fuses across a label",
     R"(func main
. i
. c
: top
< c, i, 10
: a
?:= top, c
+ i, i, 1
: b
:= top
* c, i, i
: d
+ c, c, 1
endfunc
)",
     R"(main, line 1: 4 scalar slots, 0 vector slots, a call starts at #2
    #0     2  DeclareScalar              i
    #1     3  DeclareScalar              c
    #2     4  Label                      top
    #3     5  LessUnchecked              c, i, 10
    #4     6  Label                      a
    #5     7  CondGotoUnchecked          c, -> top
    #6     8  AddUnchecked               i, i, 1
    #7     9  Label                      b
    #8    10  Goto                       -> top
    #9    11  MulUnchecked               c, i, i
   #10    12  Label                      d
   #11    13  AddUnchecked               c, c, 1
   #12     -  End
)"},
    {"params fuse with their call; a param left over from before stays plain",
     R"(func main
. i
param i
param 7
call f, i
param x
call f
param i
= i, 1
param i
call f, i
call g
endfunc
func f
ret $1
endfunc
)",
     R"(main, line 1: 5 scalar slots, 0 vector slots, a call starts at #1
    #0     2  DeclareScalar              i
    #1     3  ParamsCallUnchecked        i, 2 params, call at #3
    #2     4  Param                      7
    #3     5  Call                       result i, function f
    #4     6  ParamsCall                 x, 1 param, call at #5
    #5     7  Call                       no result, function f
    #6     8  Param                      i
    #7     9  CopyUnchecked              i, 1
    #8    10  ParamsCallUnchecked        i, 1 param, call at #9
    #9    11  Call                       result i, function f
   #10    12  Call                       no result, undefined g
   #11     -  End

f, line 14: 1 scalar slot, 0 vector slots, a call starts at #0
    #0    15  RetValue                   $1
    #1     -  End
)"},
    {"operands by what they are: vectors, sizes, constants, missing labels",
     R"(func main
.[] v, 10
.[] w, -1
. x
=[] x, v, 3
[]= v, x, 99999999999999999999
.[]< v, 0
.[]> v, 0
:= nowhere
foo
ret x
endfunc
)",
     R"(main, line 1: 4 scalar slots, 2 vector slots, a call starts at #0
    #0     2  DeclareVector              v[], size 10
    #1     3  DeclareVector              w[], invalid size -1
    #2     4  DeclareScalar              x
    #3     5  LoadElementUnchecked       x, v[], 3
    #4     6  StoreElement               v[], x, no value 99999999999999999999
    #5     7  ReadElement                v[], 0
    #6     8  WriteElement               v[], 0
    #7     9  Goto                       -> nowhere (missing)
    #8    10  Unsupported
    #9    11  RetValueUnchecked          x
   #10     -  End
)"},
};

// To follow one entry: `/ t, i, 8` lists as DivideByPowerOfTwo with 2^3 and `% t, i, 16` as
// RemainderByPowerOfTwo with 2^4, but `% t, i, 3` stays ModUnchecked since 3 is no power of two.
// An Unchecked opcode appears where the declaration is proven on every path; `d`, which is not
// declared, keeps the checked LessJump.
TEST(CodeListing, ShowsTheTranslatedCode) {
  for (const Case& c : cases) {
    // An unknown mnemonic shows in the listing; the reader's warning is not wanted here.
    mute_warnings(true);
    std::vector<Function> functions = read_functions(c.program);
    // Muting outlasts the call that sets it, so it is lifted before the listing is made and
    // doesn't carry over into other tests.
    mute_warnings(false);
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run shows every entry
    // that a translation change affects.
    EXPECT_EQ(code_listing(functions), c.listing) << c.name;
  }
}

}  // namespace
