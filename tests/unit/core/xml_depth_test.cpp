#include "core/xml_depth.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

QByteArray Nested(int depth, const QByteArray &inner = {})
{
    QByteArray xml;
    for (int i = 0; i < depth; ++i)
        xml += "<e>";
    xml += inner;
    for (int i = 0; i < depth; ++i)
        xml += "</e>";
    return xml;
}

} // namespace

TEST(XmlDepth, CountsOpenElementsNotSiblings)
{
    struct Case
    {
        QByteArray xml;
        int limit;
        bool within;
    } cases[] = {
        {Nested(3), 3, true},
        {Nested(4), 3, false},
        // A thousand siblings are one level.
        {"<r>" + QByteArray("<s a='1'/><t>x</t>").repeated(1000) + "</r>", 2, true},
        {"<r><s><t/></s></r>", 2, false},
        // A fault before the limit is left to the DOM parser; one after it is not reached.
        {"<r><s></r>" + Nested(10), 3, true},
        {Nested(5) + "<oops", 4, false},
        {"", 1, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XmlNestingWithin(c.xml, c.limit), c.within) << c.xml.left(60).toStdString();
}

TEST(XmlDepth, RefusesAHostileDepthWithTheDefaultLimit)
{
    EXPECT_TRUE(XmlNestingWithin(Nested(kMaxXmlDepth)));
    EXPECT_FALSE(XmlNestingWithin(Nested(500000)));
}
