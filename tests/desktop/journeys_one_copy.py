"""One data file, one program, however its folder is named: a second copy started on the data folder
through a link to it ends, and the copy that runs comes to the front."""

import os

from desktop import wait_for, Desktop
from journeys_first_start import MAIN_TITLE
from journeys_typed import start_on_profile
from journeys_window_places import wm_state


def journey_one_copy_through_a_link():
    with Desktop() as d:
        first = start_on_profile(d)
        before = first.query("SELECT count(*) FROM weight_loss")
        main = d.wait_window(MAIN_TITLE)
        d.xdotool("windowminimize", "--sync", str(main))
        wait_for(lambda: "_NET_WM_STATE_HIDDEN" in wm_state(d, MAIN_TITLE), "the window minimised", 30)
        # the folder that holds the data folder, by a link; and the data folder itself, by a link
        linked_home = os.path.join(d.temp, "linked-data-home")
        os.symlink(d.data_home, linked_home)
        linked_folder = os.path.join(d.temp, "linked-folder-home")
        os.mkdir(linked_folder)
        os.symlink(d.data_dir, os.path.join(linked_folder, "trimlog"))
        for home in (linked_home, linked_folder):
            d.env["XDG_DATA_HOME"] = home
            second = d.start("trimlog")
            second.wait_exit(timeout=60)
            wait_for(lambda: "_NET_WM_STATE_HIDDEN" not in wm_state(d, MAIN_TITLE),
                     f"the running copy to come to the front (second copy on {home})", 30)
            assert first.running(), "the first copy ended"
            assert d.live_pids("trimlog") == [first.pid], d.live_pids("trimlog")
            d.xdotool("windowminimize", "--sync", str(main))
            wait_for(lambda: "_NET_WM_STATE_HIDDEN" in wm_state(d, MAIN_TITLE), "the window minimised", 30)
        assert first.query("SELECT count(*) FROM weight_loss") == before
        assert first.error_log() == "", first.error_log()
