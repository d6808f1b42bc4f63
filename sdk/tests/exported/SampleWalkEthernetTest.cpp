// The sample client's walk to an instrument on a TCP link, found at its
// registered address (the search asks it over UDP).
#include "WalkSupport.h"

namespace {

using exported::Bench;
using exported::ExpectWalkOnTheWire;
using exported::Link;
using exported::Report;
using exported::RunWalk;
using exported::Simulated;
using exported::Walk;

TEST(SampleWalk, EthernetAtAnAddress)
{
    Bench b;
    Simulated& in = b.Add(Link::Ethernet);
    const Walk w = RunWalk(SAMPLE_ETHERNET, in.address.c_str());
    EXPECT_EQ(w.status, 0) << w.err << " (requests answered: " << in.udp->Answered() << ")";
    EXPECT_EQ(w.out, Report("ETHERNET"));
    ExpectWalkOnTheWire(in);
}

}  // namespace
