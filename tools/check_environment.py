"""The environment the check scripts run the programs in: the settings,
caches and data of a run live below a scratch folder, never in the user's."""

import os


def private_environment(root, cache="cache"):
    """os.environ with XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_DATA_HOME
    below root (the cache folder named by cache)."""
    env = dict(os.environ)
    for name, folder in (("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", cache), ("XDG_DATA_HOME", "data")):
        env[name] = os.path.join(root, folder)
    return env
