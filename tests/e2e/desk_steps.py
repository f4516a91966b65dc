"""Steps of desk's screens that many end-to-end tests take on the way to
what they check: answering the roster question of a fresh directory, a
main menu choice, adding a learner and choosing a learner for a lesson."""

ROSTER_QUESTION = "Can't find the roster file QDCOADIR.QDD.  Make a new one?"
MESSAGE_ROW = 22
PROMPT = " Make Selection:"
PROMPT_ROW = 18
START_TIMEOUT = 40.0
WELCOME = "...press any key."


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
