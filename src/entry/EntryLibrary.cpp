// The entry window library.
