"""A data file that cannot be opened (a folder where tlg.dat should be): "Could Not Open Database" names
the support address where the setting holds one, and where it is empty the sentence reads without
it. Nothing is created or written but the error log's line, and the program ends with the box."""

import os

from desktop import Desktop
from journeys_catalogue_refusals import program_setting

TITLE = "Could Not Open Database"
# support address setting x the sentence the box opens with
CASES = [
    ("help@example.org", "There was an error opening the database.  Please contact Norvale Software at "
                         "help@example.org and give them the following details:"),
    ("", "There was an error opening the database.  Please contact Norvale Software and give them the "
         "following details:"),
]


def journey_open_failure_names_support_address():
    # one desktop for every start: the accessibility bus is the first one this process met
    with Desktop() as d:
        d.make_data_folder()
        os.mkdir(os.path.join(d.data_dir, "tlg.dat"))
        for address, sentence in CASES:
            settings = {program_setting("ShowTutorial"): "0"}
            if address:
                settings[program_setting("SupportEmail")] = address
            d.write_ini({"Software": settings})
            app = d.start_trimlog()
            box = app.window(TITLE, timeout=30)
            text = app.find("label", lambda name: name.startswith("There was an error"), within=box).name
            assert text.startswith(sentence + "\n\nError Number: "), text
            assert "\nError Description: " in text, text
            app.answer(TITLE, "OK")
            app.wait_exit()
            assert os.path.isdir(os.path.join(d.data_dir, "tlg.dat"))
            assert sorted(os.listdir(d.data_dir)) == ["errorlog.txt", "tlg.dat", "trimlog.ini"], os.listdir(d.data_dir)
            assert "Error opening database.  ErrNum=" in app.error_log(), app.error_log()
