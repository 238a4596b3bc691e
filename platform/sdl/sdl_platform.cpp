// SDL backend: written next.
