# App, start-up, shut-down
