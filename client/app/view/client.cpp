/*
 * Holds the program's single Client, built by the first call.
 */
#include "client/app/view/client.h"

namespace korvo::app {

Client& client() {
  static Client* const instance = new Client;
  return *instance;
}

}  // namespace korvo::app
