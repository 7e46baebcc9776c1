"""Backup and restore that fail: nothing is made or lost, the user is told, and the program comes back."""

import os
import zipfile

from desktop import wait_for, Desktop
from journeys_catalogue_refusals import program_setting, start_set_up
from journeys_first_start import MAIN_TITLE, fill_box
from journeys_restart import wait_for_main_window

BACKUP_TITLE = "Trimlog Vexa Backup"
RESTORE_TITLE = "Trimlog Vexa Restore"


# The File command, the window's title, its folder box, its button, its question and its error box.
BACKUP = ("Backup Data...", BACKUP_TITLE, "Backup To:", "Backup Now", "Begin Backup", "Error During Backup")
RESTORE = ("Restore Data...", RESTORE_TITLE, "Restore From:", "Restore Now", "Continue with Restore?",
           "Error During Restore")


def fail_in_folder(d, app, steps, folder):
    """Runs a backup or a restore with that folder up to its error box, which is closed; gives the main
    window's id from before."""
    command, title, box, button, question, error = steps
    main = d.wait_window(MAIN_TITLE)
    app.menu("File", command)
    window = app.window(title)
    fill_box(d, app, box, folder, window)
    d.click(app.find("push button", button, within=window))
    app.answer(question, "OK")
    app.answer(error, "OK")
    d.wait_window_gone(error)
    return main


def cancel_and_restart(d, app, title, main):
    d.click(app.find("push button", "Cancel", within=app.window(title)))
    wait_for_main_window(d, app.running, replacing=[main])


def backup_to_a_missing_folder(d, app, kept, missing):
    # the old code made the folders and said "Backup Complete!"
    main = fail_in_folder(d, app, BACKUP, missing)
    cancel_and_restart(d, app, BACKUP_TITLE, main)
    assert not os.path.exists(os.path.dirname(missing)), "the missing folder was made"
    assert app.ini()["Software"][program_setting("LastBackupDir")] == kept
    assert "does not exist" in app.error_log(), app.error_log()


def failed_restore_keeps_its_window_on_top(d, app, folder):
    main = fail_in_folder(d, app, RESTORE, folder)
    wait_for(lambda: d.active_title() == RESTORE_TITLE, "the restore window to be the active window", 5)
    cancel_and_restart(d, app, RESTORE_TITLE, main)
    assert app.query("SELECT PersonName FROM people WHERE PersonID = 1") == [("Dana Example",)]


def journey_backup_and_restore_failures():
    with Desktop() as d:
        kept = os.path.join(d.temp, "media")
        os.makedirs(kept)
        # an archive whose data file is no database
        with zipfile.ZipFile(os.path.join(kept, "tlgbak.zip"), "w") as archive:
            archive.writestr("tlg.dat", b"not a data file")
        app = start_set_up(d, ini={"LastBackupDir": kept})
        backup_to_a_missing_folder(d, app, kept, os.path.join(d.temp, "mistyped", "Backup"))
        failed_restore_keeps_its_window_on_top(d, app, kept)
