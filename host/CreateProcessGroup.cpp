// The plug-in's answer to the library's request for its process group. On its own, so that
// tests can link the entry points with a group of their own.
#include "host/CTemplateNoUIGroup.h"

CProcessGroup* CProcessGroup::CreateProcessGroup()
{
    return new CTemplateNoUIGroup;
}
