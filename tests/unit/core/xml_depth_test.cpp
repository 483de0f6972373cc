/*
 * Checks XmlNestingWithin, a pass over raw XML that says whether the nesting depth stays within a
 * limit. It also checks that each element's attribute count stays within a limit. The limits
 * default to kMaxXmlDepth and kMaxXmlAttributes. Nested and Wide build inputs with a chosen depth
 * or attribute count.
 */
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

// An element with the given number of attributes.
QByteArray Wide(int attributes)
{
    QByteArray xml = "<e";
    for (int i = 0; i < attributes; ++i)
        xml += " a" + QByteArray::number(i) + "='1'";
    // The element is self-closing, so it adds no depth below its parent.
    return xml + "/>";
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
    // The limit is the deepest nesting allowed: three open elements pass a limit of 3 and four
    // fail, and empty input passes.
    for (const Case &c : cases)
        EXPECT_EQ(XmlNestingWithin(c.xml, c.limit), c.within) << c.xml.left(60).toStdString();
}

TEST(XmlDepth, RefusesAHostileDepthWithTheDefaultLimit)
{
    // Nesting exactly as deep as the default limit passes.
    EXPECT_TRUE(XmlNestingWithin(Nested(kMaxXmlDepth)));
    EXPECT_FALSE(XmlNestingWithin(Nested(500000)));
}

TEST(XmlDepth, CountsTheAttributesOfEachElement)
{
    struct Case
    {
        const char *name;
        QByteArray xml;
        bool within;
    } cases[] = {
        {"at the limit", "<r>" + Wide(3) + "</r>", true},
        {"one more", "<r>" + Wide(4) + "</r>", false},
        {"on the root", Wide(4), false},
        {"spread over siblings", "<r>" + Wide(3).repeated(50) + "</r>", true},
        {"'=' and '>' inside values", "<r a='x=y>z' b=\"=\" c='\"='/>", true},
        {"inside a comment", "<r><!-- " + Wide(9) + " --></r>", true},
        {"inside character data", "<r><![CDATA[" + Wide(9) + "]]></r>", true},
        {"inside text and instructions", "<?xml version='1.0'?><r>a=b=c=d=e</r>", true},
        {"document type without declarations", "<!DOCTYPE r><r/>", true},
        {"document type with declarations", "<!DOCTYPE r [<!ATTLIST r a CDATA 'x'>]><r/>", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XmlNestingWithin(c.xml, 8, 3), c.within) << c.name;
}

TEST(XmlDepth, RefusesAHostileAttributeCountWithTheDefaultLimit)
{
    // Exactly the default number of attributes passes.
    EXPECT_TRUE(XmlNestingWithin(Wide(kMaxXmlAttributes)));
    // Qt's reader alone would take minutes over this element.
    EXPECT_FALSE(XmlNestingWithin("<r>" + Wide(200000) + "</r>"));
}
