#pragma once
// The game's object lists: doubly linked, with head and tail, owning nothing by themselves (the
// code that unlinks a node frees it). A node type has `next` and `prev` pointers.

template <typename Node>
struct LinkedList {
  Node* head = nullptr;
  Node* tail = nullptr;
};

template <typename Node>
void AppendNode(LinkedList<Node>& list, Node* node) {
  node->next = nullptr;
  node->prev = list.tail;
  if (list.tail) list.tail->next = node;
  else list.head = node;
  list.tail = node;
}

// Inserts node before `before`, which must be in the list.
template <typename Node>
void InsertNodeBefore(LinkedList<Node>& list, Node* before, Node* node) {
  node->next = before;
  node->prev = before->prev;
  if (before->prev) before->prev->next = node;
  else list.head = node;
  before->prev = node;
}

template <typename Node>
void UnlinkNode(LinkedList<Node>& list, Node* node) {
  if (node->prev) node->prev->next = node->next;
  else list.head = node->next;
  if (node->next) node->next->prev = node->prev;
  else list.tail = node->prev;
  node->next = nullptr;
  node->prev = nullptr;
}
