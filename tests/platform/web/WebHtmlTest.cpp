// The nesting bound that keeps pathological pages from the parser.
#include <string>

#include <gtest/gtest.h>

#include "platform/web/WebHtml.h"

namespace Quenbrook::Platform {
namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

TEST(WebHtmlTest, NestingBoundCountsOpenElements) {
    struct Case {
        std::string html;
        size_t bound;
    };
    const Case cases[] = {
        {"<html><body><div><p>a<p>b</div></body></html>", 3},
        {"<ul><li>a<li>b<ul><li>c</ul></ul>", 2},
        {"<DIV><Div class='x'></div></DIV><div></div>", 2},
        {"<div/><div/><div/>", 3},        // the slash does not close a div
        {"<div></span><div></span>", 2},  // stray end tags close nothing
        {"<b><i></b></i>", 2},            // misnested: never counted as less than it is
        {"<br><img src=x><hr/><meta charset=utf-8>", 0},
        {"<!-- <div><div> --><p>x</p>", 0},
        {"<script>if (a<b) document.write('<div><div><div>')</script>", 1},
        {"<style>p > a { }</style><title><b><b></title>", 1},
        {"a < b and <3, <!DOCTYPE html>", 0},
        {Repeat("<div>", 300), 300},
        {Repeat("<div></div>", 300), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebHtml::NestingBound(c.html), c.bound) << c.html.substr(0, 80);
    }
}

}  // namespace
}  // namespace Quenbrook::Platform
