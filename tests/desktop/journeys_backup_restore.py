"""Backup and restore that fail: nothing is made or lost, the user is told, and the program comes back."""

import os
import zipfile

from desktop import wait_for, Desktop
from journeys_catalogue_refusals import start_set_up
from journeys_first_start import MAIN_TITLE, fill_box

BACKUP_TITLE = "Trimlog Vexa Backup"
RESTORE_TITLE = "Trimlog Vexa Restore"


def wait_restarted(d, app, before):
    """The start-up ran again: a new main window stands where the one with id before was."""
    def new_window():
        assert app.running(), "the program ended"
        return [w for w in d.window_ids(MAIN_TITLE) if w != before]
    return wait_for(new_window, "the program to start again", 60)[0]


def backup_to_a_missing_folder(d, app, kept, missing):
    main = d.wait_window(MAIN_TITLE)
    app.menu("File", "Backup Data...")
    window = app.window(BACKUP_TITLE)
    fill_box(d, app, "Backup To:", missing, window)
    d.click(app.find("push button", "Backup Now", within=window))
    app.answer("Begin Backup", "OK")
    # the old code made the folders and said "Backup Complete!"
    app.answer("Error During Backup", "OK")
    d.wait_window_gone("Error During Backup")
    d.click(app.find("push button", "Cancel", within=app.window(BACKUP_TITLE)))
    wait_restarted(d, app, main)
    assert not os.path.exists(os.path.dirname(missing)), "the missing folder was made"
    assert app.ini()["Software"]["Norvale%20Software\\Trimlog\\2.0\\LastBackupDir"] == kept
    assert "does not exist" in app.error_log(), app.error_log()


def failed_restore_keeps_its_window_on_top(d, app, folder):
    main = d.wait_window(MAIN_TITLE)
    app.menu("File", "Restore Data...")
    window = app.window(RESTORE_TITLE)
    fill_box(d, app, "Restore From:", folder, window)
    d.click(app.find("push button", "Restore Now", within=window))
    app.answer("Continue with Restore?", "OK")
    app.answer("Error During Restore", "OK")
    d.wait_window_gone("Error During Restore")
    wait_for(lambda: d.active_title() == RESTORE_TITLE, "the restore window to be the active window", 5)
    d.click(app.find("push button", "Cancel", within=app.window(RESTORE_TITLE)))
    wait_restarted(d, app, main)
    assert app.query("SELECT PersonName FROM people WHERE PersonID = 1") == [("Dana Example",)]


def journey_backup_and_restore_failures():
    with Desktop() as d:
        kept = os.path.join(d.temp, "media")
        os.makedirs(kept)
        # an archive whose data file is no database
        with zipfile.ZipFile(os.path.join(kept, "tlgbak.zip"), "w") as archive:
            archive.writestr("tlg.dat", b"not a data file")
        app = start_set_up(d, ini={"Norvale%20Software\\Trimlog\\2.0\\LastBackupDir": kept})
        backup_to_a_missing_folder(d, app, kept, os.path.join(d.temp, "mistyped", "Backup"))
        failed_restore_keeps_its_window_on_top(d, app, kept)
