// Linked with every object of one room and the rooms below it: a call from the room into a room
// above is an undefined reference, and the link fails.
int main() { return 0; }
