/*
 * Makes the parameter frame through the factory that was set, or a placeholder frame while there
 * is none.
 */
#include "orca/parameterframebase.h"
#include "orca/placeholderparameterframe.h"

namespace orca {

namespace {
ParameterFrameBase::Factory& TheFactory()
{
    // Constructed on first use, so SetFactory may run early.
    static ParameterFrameBase::Factory factory;
    return factory;
}
} // namespace

void ParameterFrameBase::SetFactory(Factory factory) { TheFactory() = std::move(factory); }

ParameterFrameBase* ParameterFrameBase::Create(CMainFrame* mainFrame)
{
    if (TheFactory())
        return TheFactory()(mainFrame);
    return new PlaceholderParameterFrame(mainFrame);
}

} // namespace orca
