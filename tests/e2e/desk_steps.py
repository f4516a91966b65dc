"""Steps of desk's screens that many end-to-end tests take on the way to
what they check: answering the roster question of a fresh directory, a
main menu choice, adding a learner, choosing a learner for a lesson, and
starting a lesson's lines."""

ROSTER_QUESTION = "Can't find the roster file QDCOADIR.QDD.  Make a new one?"
MESSAGE_ROW = 22
PROMPT = " Make Selection:"
PROMPT_ROW = 18
START_TIMEOUT = 40.0
WELCOME = "...press any key."
GOAL = " My speed goal for this time is "
SPACE_BAR = " Press Space Bar to continue. "
LINE_ROW = 12
TYPED_ROW = 13
LINE_COLUMN = 13


def make_roster(pane):
    """Answers Y to the roster question of an empty learner directory."""
    pane.wait_for_text(ROSTER_QUESTION, row=MESSAGE_ROW, timeout=START_TIMEOUT)
    pane.type("Y")
    pane.keys("Enter")


def menu_choice(pane, choice):
    pane.wait_for_text(PROMPT, row=PROMPT_ROW, timeout=START_TIMEOUT)
    pane.type(choice)
    pane.keys("Enter")


def add_learner(pane, answers=("Ann", "Q", "B"), listed_row=7):
    """Add New User from the main menu, back to the menu after."""
    menu_choice(pane, "3")
    pane.wait_for_text("ADD NEW USER", row=2)
    for answer in answers:
        pane.type(answer)
        pane.keys("Enter")
    pane.wait_for_text(answers[0], row=listed_row)
    pane.keys("Escape")


def choose_first_learner(pane, choice="1"):
    """Begin Lesson (1) or View Statistics (2) for learner 1."""
    menu_choice(pane, choice)
    pane.wait_for_text("Select User Number: 1", row=PROMPT_ROW)
    pane.keys("Enter")


def start_lesson(pane, level="B"):
    """A new learner of `level` to the first line's space-bar prompt."""
    make_roster(pane)
    add_learner(pane, answers=("Ann", "Q", level))
    choose_first_learner(pane, "1")
    pane.wait_for_text(WELCOME, row=24)
    pane.type("x")
    pane.wait_for_text(GOAL, row=17)
    pane.keys("Enter")
    pane.wait_for_text(SPACE_BAR, row=22)


def line_to_type(pane):
    """Starts the next line and returns it, as shown on row 12."""
    pane.type(" ")
    rows = pane.wait_until(lambda rs: rs[TYPED_ROW - 1][LINE_COLUMN - 2:LINE_COLUMN] == ">_"
                           and rs[LINE_ROW - 1][LINE_COLUMN - 1] != " ", "a line to type")
    return rows[LINE_ROW - 1][LINE_COLUMN - 1:].rstrip()
