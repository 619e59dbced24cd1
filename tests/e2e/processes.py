"""Ending the processes a test started."""

import subprocess


def end_process(process, grace=10):
    """Asks the process to end, and kills it if it has not ended after `grace` seconds."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
